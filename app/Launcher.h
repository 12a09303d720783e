#pragma once
// What main() does once the options are read: set up the engine services, then run the
// chosen scene in the window, or headless when asked to or when there is no display.
#include "app/Options.h"

namespace app {

// The exit code of a run whose game data was refused (1 is a failed screenshot).
inline constexpr int kDataRefusedExitCode = 3;
// The exit code of a start refused because another game runs with the same data folder.
inline constexpr int kFolderInUseExitCode = 4;

// Returns the process exit code.
int Launch(const Options& options);

}  // namespace app

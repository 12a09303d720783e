#pragma once
// libcurl's global state, shared by every service that fetches from an address (the remote
// values, the web requests). A hold keeps it set up; the game's quit cleans it up only when no
// hold is left, since its set-up and clean-up must not race with a transfer.
#include <memory>

namespace platform {

class WebLibrary {
public:
    WebLibrary() = delete;

    // Sets the library up if needed; it stays up while the hold lives.
    static std::shared_ptr<void> Hold();
    // The global clean-up: done only when no hold is left (false otherwise, with a log line).
    // A later hold sets the library up again.
    static bool CleanUp();
};

}  // namespace platform

#include "app/Launcher.h"
#include "app/Options.h"
#include "game/effects/TickUpText.h"

int main(int argc, char** argv) {
    app::Options options;
    const app::ParseOutcome parsed = app::ParseOptions(argc, argv, options);
    if (!parsed.run) return parsed.exitCode;
    game::TickUpText::Enabled = !options.headless;  // money counts up in the window; tests see it exact
    return app::Launch(options);
}

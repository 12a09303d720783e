#include "app/Launcher.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    app::Options options;
    const app::ParseOutcome parsed = app::ParseOptions(argc, argv, options);
    if (!parsed.run) return parsed.exitCode;
    return app::Launch(options);
}

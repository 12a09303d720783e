// Feeds arbitrary bytes to the whole load of a save into the game scene: the bytes after a header
// become the payload of a save file with a valid header and checksum, so that every mutation
// reaches the records the scene restores. The game must start (from the save, or a new game when
// the save is refused), play, pause, load again and close without a crash, with a balance and gems
// a player can have, and what it saved must load again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Debug.h"
#include "fuzz/SceneLoad.h"
#include "game/core/SaveCodec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    // A line per load and per save would be most of the run's time.
    engine::Debug::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const std::span<const uint8_t> payload =
        size >= game::SaveCodec::HeaderSize ? bytes.subspan(game::SaveCodec::HeaderSize) : bytes;
    const std::vector<uint8_t> file = game::SaveCodec::WrapPayload(payload);

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mm_save_load_fuzz_" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    const fuzz::SceneLoadOutcome outcome = fuzz::LoadSaveIntoScene(file, folder);
    std::filesystem::remove_all(folder, ec);
    if (!outcome.Sound()) __builtin_trap();
    return 0;
}

// Turns the save in a data folder into a game with the first COUNT businesses bought, each
// with its manager hired, so that all of them run on their own: the state a long-open window
// shows. Built and run by scripts/make-businesses-save.sh.
#include <cstdio>
#include <cstdlib>

#include "game/core/SaveFileStore.h"
#include "scripts/tools/ManagedBusinesses.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR COUNT\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const long count = std::strtol(argv[2], &end, 10);
    if (!end || *end != '\0' || count < 1 || count > 64) {
        std::fprintf(stderr, "COUNT must be a number from 1 to 64 (is %s)\n", argv[2]);
        return 2;
    }
    game::SaveFileStore store(std::string(argv[1]) + "/userData", "/myGameData.dat");
    game::SaveLoadResult loaded = store.Load();
    if (!loaded.Data) {
        std::fprintf(stderr, "no save in %s\n", argv[1]);
        return 1;
    }
    game::GameDataModel& data = *loaded.Data;
    if (static_cast<size_t>(count) > data.Businesses.size())
        std::fprintf(stderr, "only %zu businesses: all of them are bought\n", data.Businesses.size());
    tools::MakeManagedBusinesses(data, static_cast<size_t>(count));
    return store.Save(data) ? 0 : 1;
}

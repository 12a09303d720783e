// Turns the save in a data folder into a game with the first six businesses bought, each with
// its manager hired, so that all six run on their own: the state a long-open window shows.
// Built and run by scripts/make-six-businesses-save.sh.
#include <cstdio>

#include "game/core/SaveFileStore.h"
#include "scripts/tools/SixBusinesses.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
        return 2;
    }
    game::SaveFileStore store(std::string(argv[1]) + "/userData", "/myGameData.dat");
    game::SaveLoadResult loaded = store.Load();
    if (!loaded.Data) {
        std::fprintf(stderr, "no save in %s\n", argv[1]);
        return 1;
    }
    game::GameDataModel& data = *loaded.Data;
    tools::MakeSixManagedBusinesses(data);
    return store.Save(data) ? 0 : 1;
}

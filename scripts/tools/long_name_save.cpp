// Gives the businesses and managers of the save in a data folder names of a given length, as a
// hostile or damaged save could: the first six businesses bought, so that their panels show.
// Built and run by scripts/measure-long-names.sh.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/core/SaveFileStore.h"
#include "scripts/tools/ManagedBusinesses.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR LENGTH\n", argv[0]);
        return 2;
    }
    const auto length = static_cast<size_t>(std::strtoul(argv[2], nullptr, 10));
    game::SaveFileStore store(std::string(argv[1]) + "/userData", "/myGameData.dat");
    game::SaveLoadResult loaded = store.Load();
    if (!loaded.Data) {
        std::fprintf(stderr, "no save in %s\n", argv[1]);
        return 1;
    }
    game::GameDataModel& data = *loaded.Data;
    tools::MakeManagedBusinesses(data, 6);
    std::string name;
    while (name.size() < length) name += "Honey Apiary ";
    name.resize(length);
    if (length > 0) {
        for (auto& b : data.Businesses) b->Name = name;
        for (auto& m : data.Managers) m->ManagerName = name;
    }
    return store.Save(data) ? 0 : 1;
}

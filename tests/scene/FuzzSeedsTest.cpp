// Every seed file of the save fuzzer, loaded into the game scene as the fuzzer does: real saves,
// and saves that once crashed the game or poisoned its balance (a manager level of -3, a NaN
// profit, a negative store count ...) with a checksum that matches.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/SceneLoad.h"
#include "game/core/SaveCodec.h"
#include "tests/engine/ScratchFolder.h"
#include "tests/game/SaveFixtures.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> SeedFiles() {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(fs::path(MM_SOURCE_DIR) / "fuzz" / "seeds")) {
        if (e.is_regular_file()) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzSeed : public ::testing::TestWithParam<fs::path> {};

TEST_P(FuzzSeed, LoadsIntoTheSceneOrStartsANewGameAndPlaysOn) {
    const auto bytes = game::savetest::ReadBytes(GetParam());
    const game::SaveDecodeResult decoded = game::SaveCodec::Decode(bytes);
    const bool holdsWorld = decoded.Ok() && game::HoldsWorld(*decoded.Data);

    engine::testing::ScratchFolder folder;
    const fuzz::SceneLoadOutcome outcome = fuzz::LoadSaveIntoScene(bytes, folder.Path());
    EXPECT_EQ(outcome.firstSource, holdsWorld ? "save file" : "new game") << decoded.Detail;
    EXPECT_TRUE(outcome.BalanceSound()) << outcome.balance;
    EXPECT_GE(outcome.gems, 0);
    EXPECT_EQ(outcome.lastSource, "save file") << "what the game saved loads again";
}

INSTANTIATE_TEST_SUITE_P(Seeds, FuzzSeed, ::testing::ValuesIn(SeedFiles()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                             std::string name = info.param.stem().string();
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

}  // namespace

/*
 * Checks the records that make up a saved game, with no engine world around them. A new game is
 * built around the scene's own business and manager records, while a root record that is merely
 * constructed stays empty, and HoldsWorld tells the two apart by the world name. The enum numbers
 * are pinned as the values that get stored.
 */
#include "game/core/GameRecords.h"

#include <gtest/gtest.h>

#include "game/core/DateTime.h"

namespace game {
namespace {

TEST(GameRecords, NewGameValues) {
    auto business = std::make_shared<BusinessModel>();
    auto manager = std::make_shared<ManagerModel>();
    const DateTime now = DateTime::FromLocal(2024, 6, 1, 12, 0, 0, 120);
    const auto g = CreateDefaultGameData({business}, {manager}, {}, now);

    // Comparing whole optionals turns a missing name into a plain failure; reading through an
    // empty optional would be undefined.
    EXPECT_EQ(g->WorldName, std::optional<std::string>("Meadowmere"));
    EXPECT_EQ(g->CurrencyName, std::optional<std::string>("Dollars"));
    EXPECT_EQ(g->CurrentBalance, 5.0);
    EXPECT_EQ(g->TotalBalance, 0.0);
    EXPECT_EQ(g->TotalGems, 40);
    EXPECT_EQ(g->TimeStamp, now);
    // Must be fatal, because the next three checks read through this pointer.
    ASSERT_NE(g->GameSettings, nullptr);
    EXPECT_TRUE(g->GameSettings->Music);
    EXPECT_TRUE(g->GameSettings->SoundFx);
    EXPECT_TRUE(g->GameSettings->Notifications);
    EXPECT_FALSE(g->Upgrades.has_value());
    // The scene's own records, not copies: what a component changes is what gets saved.
    ASSERT_EQ(g->Businesses.size(), 1u);
    EXPECT_EQ(g->Businesses[0].get(), business.get());
    EXPECT_EQ(g->Managers[0].get(), manager.get());
    EXPECT_TRUE(HoldsWorld(*g));
}

TEST(GameRecords, ConstructedRecordsAreEmpty) {
    // Only the new-game path switches the settings on.
    EXPECT_EQ(GameSettingModel{}, (GameSettingModel{false, false, false}));
    const GameDataModel root;
    EXPECT_FALSE(root.WorldName.has_value());
    EXPECT_EQ(root.GameSettings, nullptr);
    EXPECT_FALSE(root.Upgrades.has_value());
    EXPECT_FALSE(HoldsWorld(root));
    MoneyTreeModel tree;
    EXPECT_EQ(tree._profitPower, 1.0f);
    EXPECT_EQ(tree._landNumber, 0);
}

TEST(GameRecords, AnEmptyWorldNameIsNoSave) {
    GameDataModel g;
    g.WorldName = "";
    // The optional has a value here, so a test of has_value() alone would take this record for a
    // save.
    EXPECT_FALSE(HoldsWorld(g));
    g.WorldName = "x";
    EXPECT_TRUE(HoldsWorld(g));
}

// A new enumerator put in the middle would shift the later numbers and change the meaning of
// values already stored, so it fails here.
TEST(GameRecords, EnumsHaveTheirStoredValues) {
    EXPECT_EQ(static_cast<int32_t>(AchievmentType::BusinessUnlocked), 0);
    EXPECT_EQ(static_cast<int32_t>(AchievmentType::BusinessUpgrades), 1);
    EXPECT_EQ(static_cast<int32_t>(AchievmentType::ProfitEarned), 2);
    EXPECT_EQ(static_cast<int32_t>(AchievmentType::HireManagers), 3);
    EXPECT_EQ(static_cast<int32_t>(AchievmentType::TapRewardsUnlocked), 4);
    EXPECT_EQ(static_cast<int32_t>(RewardType::Gems), 0);
    EXPECT_EQ(static_cast<int32_t>(RewardType::Cash), 1);
    static_assert(sizeof(AchievmentType) == 4 && sizeof(RewardType) == 4);
}

}  // namespace
}  // namespace game

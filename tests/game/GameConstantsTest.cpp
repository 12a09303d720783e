/*
 * Guards the tables of text keys against mistakes the compiler cannot see: two constants with the
 * same text, a typed entry whose key is not in the list, and a constant that differs from a name
 * built at run time.
 */
#include "game/core/GameConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

// insert reports false for a text already in the set, so each repeat is named and the check
// carries on. The set holds views, so the keys' text must outlive the call.
template <typename Keys>
void ExpectDistinct(const Keys& keys) {
    std::set<std::string_view> seen;
    for (std::string_view key : keys) EXPECT_TRUE(seen.insert(key).second) << "key used twice: " << key;
}

// These six keys are added by hand to the listed ones, so a key that was also in the list would be
// reported as a repeat.
TEST(GameConstants, NoTwoPreferencesShareAKey) {
    std::vector<std::string_view> keys(GameConstants::PreferenceKeys.begin(),
                                       GameConstants::PreferenceKeys.end());
    for (std::string_view key : {Prefs::appLaunchDate.key, Prefs::time1ForNormalAds.key, Prefs::enableAds.key,
                                 Prefs::startvideoAds.key, Prefs::removeAds.key, Prefs::consentValue.key})
        keys.push_back(key);
    ExpectDistinct(keys);
}

TEST(GameConstants, NoTwoLanguageKeysShareAText) {
    ExpectDistinct(GameConstants::LocalisationKeys);
}

TEST(GameConstants, PreferenceEntriesUseTheNamedKeys) {
    // The typed entries must name a listed key, or a reader would read a key nobody writes.
    const auto listed = [](std::string_view key) {
        const auto& keys = GameConstants::PreferenceKeys;
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    for (std::string_view key :
         {Prefs::tapCounterForReward.key, Prefs::showMoneyTree.key, Prefs::tutorialShowed.key,
          Prefs::collectCounter.key, Prefs::activePurchaseOnceOnly.key, Prefs::tutorialArrowShowed.key,
          Prefs::birdFlyFirstTime.key, Prefs::showSecondBusinessTutorial.key,
          Prefs::showSecondManagerTutorial.key, Prefs::showSecondCollectTutorial.key,
          Prefs::showRandomAwardTutorial.key, Prefs::selectedLanguage.key, Prefs::languageDialogShowed.key})
        EXPECT_TRUE(listed(key)) << key;
}

// For i = 1 the built text is BUSINESS1_BUYTEXT, and the numbering runs from 1 to 16, not from 0.
TEST(GameConstants, BusinessNameKeysFollowTheBuiltPattern) {
    // The locale code builds "BUSINESS" + i + "_BUYTEXT"; the constants must match that text.
    const auto& keys = GameConstants::LocalisationKeys;
    for (int i = 1; i <= 16; ++i) {
        const std::string built = "BUSINESS" + std::to_string(i) + "_BUYTEXT";
        EXPECT_NE(std::find(keys.begin(), keys.end(), built), keys.end()) << built;
    }
}

}  // namespace
}  // namespace game

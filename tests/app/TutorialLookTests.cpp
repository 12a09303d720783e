// Each step of the tutorial as a new player sees it, reached by following the hints, drawn at a
// full and a half window scale and compared with the reference pictures: the hint's arrow on its
// control, its text beside it, nothing else pointed at.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/Services.h"
#include "engine/widgets/ScrollView.h"
#include "tests/app/LookScene.h"
#include "tests/app/ReferencePictures.h"
#include "tests/scene/TutorialPlayer.h"

namespace app {
namespace {

using scene::testing::TutorialPlayer;

struct Step {
    const char* name;  // of the picture
    const char* hint;  // the hint of the step
    float scrolled;    // the column's position when drawn; 1 is its top
};

void PrintTo(const Step& s, std::ostream* os) {
    *os << s.name;
}

constexpr Step kSteps[] = {
    {"tutorial_buy", "buyBussinessArrow", 1.0f},
    {"tutorial_collect", "collectRevenueArrow", 1.0f},
    {"tutorial_collect_scrolled", "collectRevenueArrow", 0.97f},
    {"tutorial_building", "collectRevenueOnBuilding", 1.0f},
    {"tutorial_manager", "unlockManger", 1.0f},
    {"tutorial_upgrade", "upgradeBussinessArrow", 1.0f},
    {"tutorial_money_tree", "moneyTreeArrow", 1.0f},
    {"tutorial_second_buy", "secondBusinessBuyArrow", 1.0f},
    {"tutorial_second_collect", "secondBusinessCollectArrow", 1.0f},
    {"tutorial_second_manager", "secondBusinessManagerArrow", 1.0f},
    {"tutorial_bee", "BirdTouchTutorial", 1.0f},
};

class TutorialLookScreenshots : public ::testing::TestWithParam<std::tuple<Step, float>> {};

TEST_P(TutorialLookScreenshots, EachStepMatchesItsReferencePicture) {
    const auto [step, scale] = GetParam();
    engine::ServiceScope services;
    testing::LookScene s(scale, "en", /*answeredConsent=*/true, /*tutorialDone=*/false);
    ASSERT_TRUE(s.canvas.ok());
    TutorialPlayer player(*s.world, s.events);
    ASSERT_TRUE(player.PlayUntil([&] { return TutorialPlayer::ShownHint() == step.hint; }, 600.0))
        << step.hint;
    if (step.scrolled < 1.0f) {
        TutorialPlayer::Find("GameUI/BusinessColumn")
            ->GetComponent<engine::ScrollView>()
            ->SetVerticalNormalizedPosition(step.scrolled);
    }
    s.world->Step(1.0 / 60.0);
    s.Draw();
    const std::string name = std::string(step.name) + (scale < 1.0f ? "_half" : "_full");
    EXPECT_TRUE(testing::MatchesReference(s.canvas, name));
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialLookScreenshots,
                         ::testing::Combine(::testing::ValuesIn(kSteps), ::testing::Values(1.0f, 0.5f)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) < 1.0f ? "_half" : "_full");
                         });

}  // namespace
}  // namespace app

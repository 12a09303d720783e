// The creatures of the main screen and the effects the scene uses, in the whole game scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "game/core/GameHandler.h"
#include "game/effects/DeactivateGameObject.h"
#include "game/effects/ScaleUpDown.h"
#include "game/screen/DialogState.h"
#include "game/screen/GameUI.h"
#include "tests/scene/SceneFixture.h"

namespace scene {
namespace {

using engine::GameObject;
using engine::Vec2;

struct Creatures : testing::GameSceneTest {
    GameObject* Meadow() const { return Find("GameUI/Meadow"); }
    // The direct children of the meadow in sibling order. The birds' objects are among them, so
    // tests about bees and butterflies skip those by name.
    std::vector<GameObject*> All() const {
        std::vector<GameObject*> out;
        GameObject* m = Meadow();
        for (size_t i = 0; i < m->childCount(); ++i) out.push_back(m->GetChild(i));
        return out;
    }
    // The names of the active panels, each followed by a space, so an empty string means that no
    // dialog is open.
    std::string ShownDialogs() const {
        std::string shown;
        GameObject* panels = Find("GameUI/DialogPanels");
        for (size_t i = 0; i < panels->childCount(); ++i)
            // The tap effect is spawned there too, over the dialogs.
            if (panels->GetChild(i)->activeSelf() && panels->GetChild(i)->name() != "TapEffect")
                shown += panels->GetChild(i)->name() + " ";
        return shown;
    }
};

TEST_F(Creatures, TwoBeesAndThreeButterfliesLiveOverTheColumnAndUnderTheBars) {
    std::vector<std::string> names;
    for (GameObject* o : All()) names.push_back(o->name());
    // The birds share the meadow, above the creatures.
    EXPECT_EQ(names, (std::vector<std::string>{"Bee0", "Bee1", "Butterfly0", "Butterfly1", "Butterfly2",
                                               "BirdLanes", "RewardBirds", "TutorialBird"}));
    const int meadow = Meadow()->GetSiblingIndex();
    // Siblings are drawn in order, so a higher index lies over a lower one: above the column,
    // below the bars and dialogs.
    EXPECT_GT(meadow, Find("GameUI/BusinessColumn")->GetSiblingIndex());
    for (const char* above : {"GameUI/TopBar", "GameUI/BottomBar", "GameUI/DialogPanels", "GameUI/MoneyTree"})
        EXPECT_LT(meadow, Find(above)->GetSiblingIndex()) << above;
}

// Bees and butterflies keep off the numbers and names a player reads: over two minutes of a
// game with three businesses, scrolled now and then, no creature's picture covers a label of
// the column that shows.
TEST_F(Creatures, NoCreatureSitsOnATextOfTheColumn) {
    game::GameHandler::instance->SetBalance(1.0e6);
    for (int i = 0; i < 3; ++i) {
        // The objects are numbered from 1 while the loop counts from 0.
        Tap(Find("GameUI/BusinessColumn/Content/Business" + std::to_string(i + 1) +
                 "/PurchasePanel/BuyBusinessButton"));
    }
    GameObject* column = Find("GameUI/BusinessColumn");
    auto* scroll = column->GetComponent<engine::ScrollView>();
    // Read once before the loop, because scrolling moves the content and not the column's own
    // rectangle.
    const engine::Rect view = column->transform.WorldRect();
    std::vector<std::string> found;
    // 60 frames a second for 120 seconds make 7200 frames.
    for (int frame = 0; frame < 60 * 120; ++frame) {
        // Acts every 1200 frames, or 20 seconds, and alternates: frame 0 goes to the top, frame
        // 1200 to 0.6, frame 2400 to the top again. The creatures thus meet labels in different
        // places.
        if (frame % (60 * 20) == 0 && scroll)
            scroll->SetVerticalNormalizedPosition(frame % 2400 == 0 ? 1.0f : 0.6f);
        world->Step(1.0 / 60.0);
        // Each frame is simulated but one in ten is examined, since comparing all pictures with
        // all labels is the costly part.
        if (frame % 10 != 0) continue;
        for (GameObject* creature : All()) {
            // Passes over BirdLanes and RewardBirds, which are not held to this rule.
            if (creature->name().starts_with("Bird") || creature->name().starts_with("Reward")) continue;
            for (auto* img : creature->GetComponentsInChildren<engine::Image>()) {
                const engine::Rect c = img->gameObject()->transform.WorldRect();
                for (auto* t : column->GetComponentsInChildren<engine::Text>()) {
                    // An empty or fully transparent label has nothing to read, so a creature may
                    // cover it.
                    if (t->text().empty() || t->color().a == 0) continue;
                    const engine::Rect r = t->gameObject()->transform.WorldRect();
                    if (!r.Overlaps(view)) continue;  // scrolled out of sight
                    if (c.Overlaps(r))
                        found.push_back(creature->name() + " on '" + t->text() + "' at frame " +
                                        std::to_string(frame) + " " + std::to_string(c.x) + "," +
                                        std::to_string(c.y) + " " + std::to_string(c.w) + "x" +
                                        std::to_string(c.h) + " label " + std::to_string(r.x) + "," +
                                        std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
                                        std::to_string(r.h) + " " + img->gameObject()->name());
                }
            }
        }
        // Enough examples to explain a failure; running on would only make it slower. One examined
        // frame can add several, so the list may be longer than six.
        if (found.size() > 5) break;
    }
    EXPECT_TRUE(found.empty()) << found.size() << " found, first: " << (found.empty() ? "" : found.front());
}

TEST_F(Creatures, NoCreatureTakesATap) {
    for (GameObject* creature : All()) {
        if (creature->name().starts_with("Bird") || creature->name().starts_with("Reward")) continue;
        for (auto* img : creature->GetComponentsInChildren<engine::Image>(true))
            EXPECT_FALSE(img->raycastTarget) << img->gameObject()->name();
    }
    // A butterfly right over a buy button: the tap buys.
    game::GameHandler::instance->SetBalance(1000.0);
    // Gives the scene a frame to react to the new balance before the button is looked up.
    world->Step(1.0 / 60.0);
    GameObject* buy = Find("GameUI/BusinessColumn/Content/Business1/PurchasePanel/BuyBusinessButton");
    ASSERT_TRUE(buy && buy->activeInHierarchy());
    const engine::Rect r = buy->transform.WorldRect();
    const Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    // No step comes between placing the butterfly and the tap, because its flight would carry it
    // off the button and the tap would prove nothing.
    Find("GameUI/Meadow/Butterfly0")->transform.SetPosition(centre);
    events.Tap(centre);
    world->Step(1.0 / 60.0);
    EXPECT_EQ(Business(0)->BusinessInfo->BusinessCount, 1);
}

// Ten minutes of play: the butterflies never leave the meadow a player sees, the bees stay by
// their rounds.
TEST_F(Creatures, TheCreaturesStayInTheVisibleMeadow) {
    for (int second = 0; second < 600; ++second) {
        // One second in 30 steps, half the rate of the other tests, which keeps ten simulated
        // minutes quick. Positions are looked at once a second.
        world->RunFor(1.0, 1.0 / 30.0);
        for (GameObject* o : All()) {
            const Vec2 at = o->transform.Position();
            // The limits are in world units: the full width from 0 to 720 and the strip from 176
            // to 1140. The first object outside ends the test with its place and time.
            ASSERT_TRUE(at.x >= 0 && at.x <= 720 && at.y >= 176 && at.y <= 1140)
                << o->name() << " at " << at.x << "," << at.y << " after " << second << " s";
        }
        for (const char* bee : {"GameUI/Meadow/Bee0", "GameUI/Meadow/Bee1"}) {
            GameObject* body = Find(std::string(bee) + "/Hover/Body");
            ASSERT_NE(body, nullptr);
            // The body is moved by the objects between it and the bee, so the difference of the
            // two positions is how far it strays from its round: at most 20 units.
            const Vec2 off = body->transform.Position() - Find(bee)->transform.Position();
            ASSERT_LE(off.Length(), 20.0f) << bee;
        }
    }
}

TEST_F(Creatures, ButterfliesKeepMoving) {
    GameObject* b = Find("GameUI/Meadow/Butterfly1");
    float travelled = 0.0f;
    Vec2 last = b->transform.Position();
    // 60 samples half a second apart cover 30 seconds. The distances are added up, so a butterfly
    // that circles back to its start still counts as moving; 200 units is an average of about 6.7
    // a second.
    for (int i = 0; i < 60; ++i) {
        Seconds(0.5);
        travelled += (b->transform.Position() - last).Length();
        last = b->transform.Position();
    }
    EXPECT_GT(travelled, 200.0f);
}

TEST_F(Creatures, TheAwardsAlertBlinks) {
    GameObject* dot = Find("GameUI/BottomBar/AchievementsButton/AchievementDot");
    ASSERT_NE(dot, nullptr);
    EXPECT_NE(dot->GetComponent<game::ScaleUpDown>(), nullptr);
    dot->SetActive(true);
    std::vector<float> scales;
    for (int i = 0; i < 30; ++i) {
        world->Step(1.0 / 60.0);
        scales.push_back(dot->transform.localScale.x);
    }
    // Compared exactly, which works because the scale is set to 0.8 and does not glide through it.
    // 5 of 30 frames hold it, so the dot blinks and does not stay small.
    EXPECT_EQ(std::count(scales.begin(), scales.end(), 0.8f), 5);
}

// Every dialog's close control closes through the main screen: all of them at once.
TEST_F(Creatures, ACloseControlClosesEveryDialog) {
    Tap("GameUI/TopBar/SettingsButton");
    ASSERT_EQ(game::GameUI::instance->CurrentState(), game::State::SettingsPanel);
    ASSERT_NE(ShownDialogs(), "");
    GameObject* close = Find("GameUI/DialogPanels/SettingsPanel/CloseButton");
    ASSERT_NE(close, nullptr);
    ASSERT_NE(close->GetComponent<game::DeactivateGameObject>(), nullptr);
    Tap(close);
    EXPECT_EQ(game::GameUI::instance->CurrentState(), game::State::Main);
    EXPECT_EQ(ShownDialogs(), "");
    // Called straight, from a dialog that is not the open one, it closes the open one too.
    Tap("GameUI/BottomBar/StoreButton");
    ASSERT_NE(ShownDialogs(), "");
    // The settings are closed at this point, so their control cannot be tapped; the method is
    // called directly to show that it closes the store.
    Find("GameUI/DialogPanels/SettingsPanel/CloseButton")
        ->GetComponent<game::DeactivateGameObject>()
        ->DisablingGameObject();
    EXPECT_EQ(game::GameUI::instance->CurrentState(), game::State::Main);
    EXPECT_EQ(ShownDialogs(), "");
}

TEST_F(Creatures, TheMilestoneRevealsThreeStarsEachTimeItShows) {
    GameObject* dialog = Find("MileStoneDialog");
    const std::string row = "MileStoneDialog/Card/Content/StarReveal/StarRow/";
    auto shownStars = [&] {
        int n = 0;
        // A shown star adds 1 and a hidden one 0.
        for (int i = 0; i < 3; ++i) n += Find(row + "Star" + std::to_string(i))->activeInHierarchy();
        return n;
    };
    // The second round repeats the same counts of 0, 1 and 3, which fails if stars of the first
    // showing are still there when the dialog opens again.
    for (int round = 0; round < 2; ++round) {
        dialog->SetActive(true);
        world->Step(1.0 / 60.0);
        EXPECT_TRUE(Find("MileStoneDialog/Card")->GetComponent<engine::Animation>()->IsPlaying("PopingUp"));
        EXPECT_EQ(shownStars(), 0) << round;
        // The stars come one after another: one after about 0.45 seconds, all three a second
        // later.
        Seconds(0.45);
        EXPECT_EQ(shownStars(), 1) << round;
        Seconds(1.0);
        EXPECT_EQ(shownStars(), 3) << round;
        GameObject* reveal = Find("MileStoneDialog/Card/Content/StarReveal");
        // A showing that added its objects without clearing the earlier ones would leave more than
        // two in the second round.
        EXPECT_EQ(reveal->childCount(), 2u) << "one sparkle and one row, the last showing's gone";
        Tap("MileStoneDialog/Card/Content/OkButton");
        EXPECT_FALSE(dialog->activeSelf());
    }
}

}  // namespace
}  // namespace scene

/*
 * Runs the game scene frame by frame and checks that its short scale animations end at rest, even
 * when they are started again or cut off midway. One test holds the buy button down so that
 * repeated purchases keep restarting the pulse of the count badge; the other opens and closes the
 * managers dialog faster than it can pop in. Both look at the scale while it moves, let time pass,
 * and then expect exactly (1, 1).
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "game/business/BusinessHandler.h"
#include "game/business/BusinessUI.h"
#include "game/business/ManagerHandler.h"
#include "game/core/DateTime.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/core/PersistData.h"
#include "game/locale/Localised.h"
#include "game/screen/GameUI.h"
#include "game/screen/WelcomeBackDialog.h"
#include "game/services/RemoteValues.h"
#include "platform/ScriptedRemoteConfig.h"
#include "scene/GameComposition.h"
#include "tests/scene/SceneFixture.h"

using namespace game;
using engine::GameObject;

namespace {

struct MotionScene : scene::testing::GameSceneTest {
    // The badge is the parent of the count text, as that is the object whose scale the pulse
    // changes. Null when the business has no interface or no count text.
    GameObject* Badge(size_t i) const {
        BusinessUI* ui = Business(i)->gameObject()->GetComponent<BusinessUI>();
        return ui && ui->StoreCountText ? ui->StoreCountText->gameObject()->parent() : nullptr;
    }
};

constexpr std::string_view kColumn = "GameUI/BusinessColumn/Content/";

TEST_F(MotionScene, AHeldBuyRestartsTheCountPulseAndLeavesTheBadgeAtRest) {
    // Far more than the held button can spend, so the purchases do not stop for lack of money.
    GameHandler::instance->SetBalance(1e30);
    Seconds(0.1);
    BusinessUI* ui = Business(0)->gameObject()->GetComponent<BusinessUI>();
    ASSERT_NE(ui, nullptr);
    Tap(std::string(kColumn) + "Business1/PurchasePanel/BuyBusinessButton");
    GameObject* badge = Badge(0);
    ASSERT_NE(badge, nullptr);
    engine::Button* buy = ui->BuyButton.Get();
    ASSERT_NE(buy, nullptr);
    const engine::Rect r = buy->gameObject()->transform.WorldRect();
    const engine::Vec2 at{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    // Read after the first tap, so what that tap bought is not part of the increase checked at the
    // end.
    const int before = Business(0)->BusinessInfo->BusinessCount;
    events.PointerDown(at);
    for (int i = 0; i < 90; ++i) {
        world->Step(1.0 / 60.0);
        // The pulse peaks at 1.15. If each purchase added its pulse to the one still running, the
        // scale would climb past that; the small tolerance is for float rounding.
        EXPECT_LE(badge->transform.localScale.x, 1.15f + 1e-5f) << "frame " << i;
    }
    EXPECT_TRUE(buy->pressed()) << "still held after a second and a half";
    events.PointerUp(at);
    EXPECT_GT(Business(0)->BusinessInfo->BusinessCount, before + 10) << "bought while held";
    Seconds(0.5);
    EXPECT_EQ(badge->transform.localScale, engine::Vec2(1, 1));
    EXPECT_EQ(buy->gameObject()->transform.localScale, engine::Vec2(1, 1));
    EXPECT_EQ(BalanceText(), MoneyFormat::Default(GameHandler::instance->CurrentBalance()));
}

TEST_F(MotionScene, ADialogPopsInAndOneClosedMidWayLeavesNothingRunning) {
    Tap("GameUI/BottomBar/ManagersButton");
    GameObject* card = Find("GameUI/DialogPanels/ManagerPanel");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->activeSelf());
    // Looked at before the half second of waiting, while the card is still growing.
    EXPECT_LT(card->transform.localScale.x, 1.0f) << "still popping in";
    Seconds(0.5);
    EXPECT_EQ(card->transform.localScale, engine::Vec2(1, 1));

    Tap("GameUI/DialogPanels/ManagerPanel/CloseButton");
    Tap("GameUI/BottomBar/ManagersButton");
    // Closes the dialog soon after it was opened again, before the pop-in could finish. The card
    // must be back at full size at once, and no tween may be left to change it later.
    Tap("GameUI/DialogPanels/ManagerPanel/CloseButton");
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(card->transform.localScale, engine::Vec2(1, 1));
    Seconds(0.5);
    EXPECT_EQ(world->tweens().ActiveCount(), 0u);
}

}  // namespace

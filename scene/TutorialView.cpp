/*
 * Puts the tutorial on the main screen from its designer data. BuildTutorial makes the hint layer
 * and the TutorialHandler, then the hidden hints, and then adds the handler's operations to the
 * buttons that the bindings name. ControlObject links the data to the scene by turning a named
 * control into an object; a hint or binding whose control it cannot find is logged, and the rest
 * is still built. The bird lesson comes last and puts its own hint on the same layer. The scene's
 * controls must exist before this runs, as they are looked up once.
 */
#include "scene/TutorialView.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/business/BusinessHandler.h"
#include "game/business/BusinessUI.h"
#include "game/business/ManagerHandler.h"
#include "game/core/DesignerData.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"
#include "game/creatures/TouchOnRewardedBirds.h"
#include "game/creatures/TutorailBirdController.h"
#include "game/tutorial/HintPlacement.h"
#include "game/tutorial/RandomRewardTutorial.h"
#include "game/tutorial/TutorialDesign.h"
#include "game/tutorial/TutorialHandler.h"
#include "scene/BirdsView.h"

namespace scene {
namespace {

using engine::GameObject;
using engine::Vec2;
using game::TutorialControl;
namespace pal = ui::palette;

constexpr Vec2 kArrowSize{64, 72};
constexpr Vec2 kBubbleSize{460, 92};
constexpr std::string_view kArrowPicture = "art/ui/hint_arrow";

// The control a target names, or nullptr when the scene has none.
GameObject* ControlObject(const game::TutorialTarget& t, const DialogContext& c,
                          const GameSceneControls& controls) {
    const auto button = [](engine::Button* b) { return b ? b->gameObject() : nullptr; };
    // Controls that belong to the whole screen are settled first, as their targets need no
    // business number; the others go on to the lookup by business.
    switch (t.control) {
        case TutorialControl::ManagersButton:
            return button(controls.managersButton);
        case TutorialControl::UpgradesButton:
            return button(controls.upgradesButton);
        case TutorialControl::MoneyTree:
            return controls.moneyTree;
        default:
            break;
    }
    // Businesses are numbered from 1, so business 1 is entry 0. A number of 0 wraps to a huge
    // index here, but the test below turns it down before the list is read.
    const size_t i = static_cast<size_t>(t.business - 1);
    if (t.business < 1 || i >= controls.businesses.size()) return nullptr;
    const BusinessPanelControls& b = controls.businesses[i];
    switch (t.control) {
        case TutorialControl::Buy:
            return button(b.buy);
        case TutorialControl::Collect:
            return button(b.collect);
        case TutorialControl::CollectOnBuilding:
            return button(b.collectOnBuilding);
        case TutorialControl::Upgrade:
            return button(b.upgrade);
        case TutorialControl::Manager:
            return button(b.manager);
        case TutorialControl::Hire: {
            // The buy button of the business's manager's row in the managers panel.
            if (!c.persist || !b.business) return nullptr;
            // The row is found by its business Id, not by its place in the list, and empty
            // references are passed over. The managers must be in this list before the tutorial is
            // built, or the target comes out as nullptr.
            for (const auto& ref : c.persist->ManagersHandler) {
                game::ManagerHandler* m = ref.Get();
                if (m && m->ManagerInfo->BusinessId == b.business->BusinessInfo->Id)
                    return m->gameObject()->Find("BG/View");
            }
            return nullptr;
        }
        default:
            return nullptr;
    }
}

// The scrolling list an object lies in (its viewport), if any.
GameObject* ViewportOf(GameObject* o) {
    // Starts at the parent, so an object that is itself a ScrollView does not count as lying in
    // its own list; a null object gives nullptr.
    for (GameObject* a = o ? o->parent() : nullptr; a; a = a->parent())
        if (a->GetComponent<engine::ScrollView>()) return a;
    return nullptr;
}

// An arrow and a text bubble, placed beside what they point at; inactive until shown.
GameObject* Hint(GameObject* layer, std::string_view name, std::string_view key, bool above) {
    GameObject* hint = ui::Node(layer, name, {0, 0}, {0, 0});
    auto* bubble =
        ui::Panel(hint, {.name = "Bubble", .size = kBubbleSize, .color = pal::Cream, .radius = 30.0f});
    bubble->outlineWidth = 4.0f;
    bubble->outlineColor = pal::GoldDark;
    ui::Label(bubble->gameObject(), {.name = "Text",
                                     .key = key,
                                     .size = {kBubbleSize.x - 28, kBubbleSize.y - 12},
                                     .fontSize = 30,
                                     .color = pal::InkDeep,
                                     .bold = true})
        ->SetWrap(true);
    auto* arrow = ui::Picture(hint, {.name = "Arrow",
                                     .sprite = kArrowPicture,
                                     .size = kArrowSize,
                                     .fallback = pal::Gold,
                                     .shape = engine::ImageShape::Circle});
    arrow->raycastTarget = false;
    // The caller still has to say where the hint belongs: BuildTutorial sets a target and its
    // viewport, BuildBirdLesson a fixed point.
    auto* place = hint->AddComponent<game::HintPlacement>();
    place->above = above;
    place->arrow = arrow->gameObject();
    place->bubble = bubble->gameObject();
    hint->SetActive(false);
    return hint;
}

void Bind(engine::Button* button, engine::Ref<game::TutorialHandler> tutorial,
          std::vector<game::TutorialCallDesign> calls) {
    // The tutorial is held by Ref, so a tap after it has gone does nothing. The calls are this
    // button's own copy, moved into the function, so they do not depend on the design data later.
    button->onClick.Add([tutorial, calls = std::move(calls)] {
        game::TutorialHandler* t = tutorial.Get();
        if (!t) return;
        // Runs the calls in the order of the design. The flag is passed to the operations that
        // take one and ignored for the others; a new TutorialCall needs its own case here, or it
        // does nothing.
        for (const game::TutorialCallDesign& c : calls) {
            using game::TutorialCall;
            switch (c.call) {
                case TutorialCall::ShowBuyBussinessArrow:
                    t->ShowBuyBussinessArrow(c.flag);
                    break;
                case TutorialCall::ShowcollectRevenueArrow:
                    t->ShowcollectRevenueArrow(c.flag);
                    break;
                case TutorialCall::ShowunlockManger:
                    t->ShowunlockManger(c.flag);
                    break;
                case TutorialCall::OpenMangerArrow:
                    t->OpenMangerArrow();
                    break;
                case TutorialCall::ShowupgradeBussinessArrow:
                    t->ShowupgradeBussinessArrow(c.flag);
                    break;
                case TutorialCall::ShowManyTreeTutorial:
                    t->ShowManyTreeTutorial();
                    break;
                case TutorialCall::ShowSecondBusinessTutorial:
                    t->ShowSecondBusinessTutorial();
                    break;
                case TutorialCall::ShowSecondBusinessArrow:
                    t->ShowSecondBusinessArrow(c.flag);
                    break;
                case TutorialCall::ShowSecondBusinessCollectArrow:
                    t->ShowSecondBusinessCollectArrow(c.flag);
                    break;
                case TutorialCall::ShowSecondUnlockManager:
                    t->ShowSecondUnlockManager(c.flag);
                    break;
                case TutorialCall::EnableRandomAwardTutorial:
                    t->EnableRandomAwardTutorial();
                    break;
            }
        }
    });
}

// The bird lesson: its flights on a holder of their own, the bee tagged for the tap.
void BuildBirdLesson(const DialogContext& c, const game::TutorialDesign& d, GameObject* rewardBirds,
                     GameObject* layer) {
    auto* holder = ui::Node(c.meadow, "TutorialBird", {0, 0}, {kSceneWidth, kSceneHeight});
    auto* flights = holder->AddComponent<game::TutorailBirdController>();
    flights->spawnPointsL = d.spawnPointsL;
    flights->spawnPointsR = d.spawnPointsR;
    // A prefab here is a function that makes a bird under the parent it is given. It keeps a copy
    // of the look, and it sets the tag itself, so each bee made this way carries it.
    flights->birdsPrefabsL.push_back([look = d.bee](GameObject* parent) {
        GameObject* bee = Bird(parent, "TutorialBee", look, false);
        bee->SetTag(game::TouchOnRewardedBirds::kTutorialTag);
        return bee;
    });
    flights->birdsPrefabsR.push_back(
        [look = d.secondBird](GameObject* parent) { return Bird(parent, "SecondBird", look, true); });
    flights->speed = d.birdSpeed;
    holder->SetActive(false);
    if (GameObject* ledgerObject = c.canvas->Find("GameHandler"))
        if (auto* ledger = ledgerObject->GetComponent<game::GameHandler>())
            ledger->_tutorialBirdController = flights;

    auto* lesson = rewardBirds->AddComponent<game::RandomRewardTutorial>();
    lesson->tutorialBird = holder;
    lesson->delay = d.birdDelay;

    // The bee's hint stands over where it lands.
    GameObject* hint = Hint(layer, "BirdTouchTutorial", game::GameConstants::TUTORIAL_BEE, true);
    auto* place = hint->GetComponent<game::HintPlacement>();
    // y grows downwards, so taking off half the bee's height gives its top edge: a bee 80 high at
    // y = 300 has its hint at 260. This reads the second left spawn point, so the design must list
    // at least two.
    place->point = {d.spawnPointsL[1].x, d.spawnPointsL[1].y - d.bee.Size.y * 0.5f};
    c.screen->SetBirdTouchHint(hint);
}

}  // namespace

void BuildTutorial(const DialogContext& c, const GameSceneControls& controls, GameObject* rewardBirds) {
    if (!c.data || !c.screen || !rewardBirds) return;
    const game::TutorialDesign& d = c.data->Sections.Get<game::TutorialDesign>();
    GameObject* screenObject = c.screen->gameObject();

    // Over the column, the meadow and the bars, under the dialogs.
    GameObject* layer = ui::Node(screenObject, "TutorialHints", {0, 0}, {kSceneWidth, kSceneHeight});
    // Taking the panels' own index puts the layer just before them among the screen's children. An
    // index counts among siblings, so c.panels has to be a child of the same object.
    if (c.panels) layer->SetSiblingIndex(c.panels->GetSiblingIndex());

    GameObject* handlerObject = ui::Node(screenObject, "Tutorial", {0, 0}, {0, 0});
    auto* t = handlerObject->AddComponent<game::TutorialHandler>();
    t->hintLayer = layer;
    t->maxRepeatCount = d.maxRepeatCount;
    t->collectCount = d.collectCount;
    t->managerSelectButton = ControlObject(d.managerSelectButton, c, controls);
    t->upgradeButton = ControlObject(d.upgradeButton, c, controls);
    t->firstBusinessCollectButton = ControlObject(d.firstBusinessCollectButton, c, controls);
    // Found by name, unlike a MoneyTree target, which takes controls.moneyTree.
    t->moneyTree = screenObject->Find("UnlockTree");
    t->randomAwardObject = rewardBirds;
    // hidePanelsFrom counts from 1: with 3, the loop starts at index 2 and the first two
    // businesses are left out of purchasePanels. A value of 0 wraps to a huge index and collects
    // none.
    for (size_t i = static_cast<size_t>(d.hidePanelsFrom - 1); i < controls.businesses.size(); ++i)
        if (game::BusinessUI* panel = controls.businesses[i].panel)
            t->purchasePanels.push_back(panel->PurchasePanel);

    // The order is a contract with the design: hint i goes into field i, while h.field serves just
    // as the object's name and in the log. Reordering either list alone would show the wrong hint.
    // Hints past the ninth are not built, and a shorter list leaves the later fields unset.
    engine::Ref<engine::GameObject>* fields[] = {&t->buyBussinessArrow,
                                                 &t->collectRevenueArrow,
                                                 &t->upgradeBussinessArrow,
                                                 &t->unlockManger,
                                                 &t->moneyTreeArrow,
                                                 &t->collectRevenueOnBuilding,
                                                 &t->secondBusinessBuyArrow,
                                                 &t->secondBusinessCollectArrow,
                                                 &t->secondBusinessManagerArrow};
    for (size_t i = 0; i < d.hints.size() && i < std::size(fields); ++i) {
        const game::TutorialHintDesign& h = d.hints[i];
        GameObject* hint = Hint(layer, h.field, h.key, h.side == game::HintSide::Above);
        GameObject* target = ControlObject(h.target, c, controls);
        // The hint is still built and handed to the handler; it merely has no target, and
        // ViewportOf then gives nullptr too.
        if (!target)
            engine::Debug::LogWarning("Tutorial: the hint {} points at no control of the scene", h.field);
        auto* place = hint->GetComponent<game::HintPlacement>();
        place->target = target;
        place->viewport = ViewportOf(target);
        *fields[i] = hint;
    }

    engine::Ref<game::TutorialHandler> tutorial = t;
    for (const game::TutorialBinding& b : d.bindings) {
        GameObject* o = ControlObject(b.control, c, controls);
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        // Covers a missing control as well as an object with no Button on it; the bindings after
        // it are still made.
        if (!button) {
            engine::Debug::LogWarning("Tutorial: a binding names a control the scene does not have");
            continue;
        }
        Bind(button, tutorial, b.calls);
    }
    BuildBirdLesson(c, d, rewardBirds, layer);
}

}  // namespace scene

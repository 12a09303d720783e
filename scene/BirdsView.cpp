/*
 * Builds what flies on the main screen and ties it to the game's controllers. BuildBirds puts two
 * kinds of bird on the meadow, both made by Bird: lane birds, kept as templates that make a bird
 * on demand, and scheduled birds, made once here and then hidden. It hands the scheduler to the
 * ledger and stores fly-in factories in the screen's wiring. Those factories outlive the build, so
 * they hold what they need by value or through a Ref. A fly-in over the dialogs looks up its
 * counter by name when it runs.
 */
#include "scene/BirdsView.h"

#include <string>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Collider2D.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/core/DesignerData.h"
#include "game/core/GameHandler.h"
#include "game/creatures/BirdDesign.h"
#include "game/creatures/OnDisableBird.h"
#include "game/creatures/RandomRewardHandler.h"
#include "game/creatures/SCBirdsController.h"
#include "game/creatures/ScheduledBirdFlight.h"
#include "game/creatures/TouchOnRewardedBirds.h"
#include "game/effects/CashAnimation.h"
#include "game/effects/CashHolderPulse.h"
#include "game/effects/CounterEcho.h"
#include "game/effects/DeactivateAfterAnimation.h"
#include "game/effects/DestoryObject.h"
#include "game/effects/GemAnimation.h"
#include "game/effects/ScalePulse.h"

namespace scene {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace pal = ui::palette;

constexpr std::string_view kFlightClip = "Flight";
constexpr float kFlyInSeconds = 1.0f;                                  // to the counter
constexpr Vec2 kFlyInStart{kSceneWidth * 0.5f, kSceneHeight * 0.55f};  // world point, mid-meadow
constexpr Vec2 kFlyInSprite{56.0f, 56.0f};

}  // namespace

// With pays false the result is a bare picture that ignores the pointer. With pays true the
// picture blocks taps and the object also gets the collider and the tap component.
GameObject* Bird(GameObject* parent, std::string_view name, const game::BirdPicture& look, bool facingLeft,
                 bool pays) {
    auto* bird = ui::Picture(parent, {.name = name,
                                      .sprite = look.Picture,
                                      .size = look.Size,
                                      .fallback = pal::Sky,
                                      .shape = engine::ImageShape::Circle,
                                      .blocksTaps = pays})
                     ->gameObject();
    // The flip scales the whole object, so anything later hung under a left-facing bird would be
    // mirrored too.
    if (facingLeft) bird->transform.localScale.x = -1.0f;  // the pictures face right
    if (!pays) return bird;
    bird->AddComponent<engine::BoxCollider2D>();
    bird->AddComponent<game::TouchOnRewardedBirds>();
    return bird;
}

namespace {

// The look is copied into the closure, so the template stays usable after the design it was read
// from is gone.
engine::Template LaneBird(const game::BirdPicture& look, bool facingLeft, bool pays) {
    return [look, facingLeft, pays](GameObject* parent) {
        return Bird(parent, "LaneBird", look, facingLeft, pays);
    };
}

void BuildLanes(GameObject* meadow, const game::BirdsDesign& d) {
    auto* lanes = ui::Node(meadow, "BirdLanes", {0, 0}, {kSceneWidth, kSceneHeight});
    auto* c = lanes->AddComponent<game::SCBirdsController>();
    c->spawnPointsL = d.spawnPointsL;
    c->spawnPointsR = d.spawnPointsR;
    // The left list keeps the pictures' own direction and the right list is mirrored. One setting,
    // lanesPay, decides for both lists whether their birds can be tapped.
    for (const auto& look : d.birdsPrefabsL) c->birdsPrefabsL.push_back(LaneBird(look, false, d.lanesPay));
    for (const auto& look : d.birdsPrefabsR) c->birdsPrefabsR.push_back(LaneBird(look, true, d.lanesPay));
    c->speed = d.speed;
    c->enableBirdsA = d.enableBirdsA;
    c->enableBirdsB = d.enableBirdsB;
}

// The scheduled birds wait hidden; shown, each flies its path once, and the end of its flight
// clip hides it again, which asks the scheduler for the next. Their holder stays hidden until
// the tutorial brings it out, with the bird lesson the first time.
game::RandomRewardHandler* BuildScheduled(GameObject* meadow, const game::BirdsDesign& d) {
    auto* holder = ui::Node(meadow, "RewardBirds", {0, 0}, {kSceneWidth, kSceneHeight});
    auto* scheduler = holder->AddComponent<game::RandomRewardHandler>();
    scheduler->SetEnabled(false);  // the first rewarded tap, or the tutorial, switches it on
    scheduler->delayRangeMin = d.delayRangeMin;
    scheduler->delayRangeMax = d.delayRangeMax;
    for (size_t i = 0; i < d.scheduledBirds.size(); ++i) {
        const game::ScheduledBirdDesign& b = d.scheduledBirds[i];
        GameObject* bird = Bird(holder, "RewardBird" + std::to_string(i), b.Look, false);
        // The path must hold at least one point, because the bird is parked on its first.
        bird->transform.SetPosition(b.Path[0]);
        auto* flight = bird->AddComponent<game::ScheduledBirdFlight>();
        flight->path = b.Path;
        flight->seconds = b.Seconds;
        auto* anim = bird->AddComponent<engine::Animation>();
        // The path, the clip and the fallback all take the same b.Seconds. A clip shorter than the
        // path would hide the bird in mid-flight.
        anim->AddClip(std::string(kFlightClip), b.Seconds);
        anim->_defaultClip = kFlightClip;
        auto* end = bird->AddComponent<game::DeactivateAfterAnimation>();
        end->animationclip = kFlightClip;
        end->fallbackLength = b.Seconds;
        bird->AddComponent<game::OnDisableBird>();
        bird->SetActive(false);
        scheduler->birdsArray.push_back(bird);
    }
    // The holder and its birds are hidden separately, so bringing out the holder shows no bird by
    // itself.
    holder->SetActive(false);
    return scheduler;
}

// Over the dialogs, a fly-in brings a copy of its counter, which pulses with the counters
// when the sprites land.
void EchoCounter(GameObject* root, std::string_view counterName, bool gems) {
    GameObject* counter = GameObject::FindByName(counterName);
    GameObject* top = GameObject::FindByName("TopBar");
    engine::Text* text = counter ? counter->GetComponentInChildren<engine::Text>() : nullptr;
    // Without the counter or its text the flight goes on with no copy. A missing top bar costs
    // only the pulse.
    if (!counter || !text) return;
    const Vec2 size = counter->transform.size;
    auto* card = ui::Panel(root, {.name = "CounterEcho",
                                  .size = size,
                                  .color = gems ? pal::Violet : pal::MeadowDark,
                                  .radius = 24.0f})
                     ->gameObject();
    // The card hangs under the fly-in and not in the top bar, so its place is taken over as a
    // world position.
    card->transform.SetPosition(counter->transform.Position());
    if (gems)
        ui::GemIcon(card, {-48, 0}, 36);
    else
        ui::CashIcon(card, {-size.x * 0.5f + 32.0f, 0}, 40);
    // The cash card follows the counter's width. For a counter 200 wide the icon spans -88 to -48
    // and the text box, 124 wide around 22, spans -40 to 84.
    auto* copy = ui::Label(card, {.name = "Text",
                                  .text = text->text(),
                                  .at = {gems ? 18.0f : 22.0f, 0},
                                  .size = gems ? Vec2{100, 48} : Vec2{size.x - 76.0f, size.y},
                                  .fontSize = text->fontSize(),
                                  .color = text->color(),
                                  .bold = true});
    copy->SetWrap(true);
    auto* echo = card->AddComponent<game::CounterEcho>();
    echo->source = text;
    echo->copy = copy;
    if (auto* pulse = top ? top->GetComponent<game::CashHolderPulse>() : nullptr) {
        // Echo cards of earlier fly-ins are destroyed with them and leave empty references behind.
        // They are dropped here, or the list would grow with each reward.
        std::erase_if(pulse->holders, [](const engine::Ref<game::ScalePulse>& h) { return !h; });
        pulse->holders.push_back(card->AddComponent<game::ScalePulse>());
    }
}

// One copy per reward: two sprites fly from a point to the counter and the copy goes once the
// counter has pulsed.
template <class Flight>
game::GameUI::FlyInFrom FlyInFrom(GameObject* layer, GameObject* over, std::string_view name,
                                  std::string_view sprite, engine::Color color) {
    // The returned function runs long after this call, so it keeps Refs to the two layers instead
    // of the raw pointers.
    engine::Ref<GameObject> where = layer;
    engine::Ref<GameObject> above = over;
    return [where, above, name = std::string(name), sprite = std::string(sprite), color](GameObject* parent,
                                                                                         Vec2 from) {
        if (!parent) parent = where.Get();
        auto* root = ui::Node(parent, name, {0, 0}, {0, 0});
        root->SetActive(false);  // shown once its path and sprites are set
        // The parent is compared after the default is filled in, so a call without a parent gets
        // no copy of the counter. Built before the sprites, the card lies under them.
        if (parent == above.Get())
            EchoCounter(root, Flight::kCounter, std::is_same_v<Flight, game::GemAnimation>);
        auto* fly = root->AddComponent<Flight>();
        // All the points start at the same place. Where the flight ends is left to the flight
        // class, which names its counter in kCounter.
        for (int i = 0; i < 3; ++i) {
            auto* point = ui::Node(root, "Point" + std::to_string(i), {0, 0}, {0, 0});
            point->transform.SetPosition(from);
            fly->cubes.push_back(point);
        }
        // The offsets keep the two sprites apart: from {100, 200} they start at {78, 210} and
        // {124, 188}.
        const Vec2 offsets[] = {{-22, 10}, {24, -12}};
        for (int i = 0; i < 2; ++i) {
            auto* s = ui::Picture(root, {.name = "Dude" + std::to_string(i + 1),
                                         .sprite = sprite,
                                         .size = kFlyInSprite,
                                         .fallback = color,
                                         .shape = engine::ImageShape::Circle})
                          ->gameObject();
            s->transform.SetPosition(from + offsets[i]);
            (i == 0 ? fly->dude1 : fly->dude2) = s;
        }
        // The field takes the flight's length in seconds. The delay below uses the same constant,
        // so a longer flight also keeps its object longer; the last 0.2 seconds are a margin after
        // the pulse.
        fly->speed = kFlyInSeconds;
        root->AddComponent<game::DestoryObject>()->delay =
            kFlyInSeconds + game::BezierFlight::kPulseSeconds + 0.2f;
        root->SetActive(true);
        return root;
    };
}

void BuildFlyIns(const DialogContext& c) {
    // The caller must supply the wiring, as it is dereferenced at once.
    game::GameUI::Parts& parts = *c.wiring;
    GameObject* screenObject = c.screen->gameObject();
    // Over the bars, so that the sprites are seen landing on the counters, under the dialogs.
    auto* layer = ui::Node(screenObject, "FlyIns", {0, 0}, {kSceneWidth, kSceneHeight});
    // Taking over the panels' index puts the layer just before them, so they are drawn over it.
    if (GameObject* panels = c.panels) layer->SetSiblingIndex(panels->GetSiblingIndex());
    // And over the dialogs, for the rewards a dialog pays.
    auto* over = ui::Node(screenObject, "FlyInsOverDialogs", {0, 0}, {kSceneWidth, kSceneHeight});
    parts.flyInsOverDialogs = over;
    parts.cashFlyInFrom =
        FlyInFrom<game::CashAnimation>(layer, over, "CashFlyIn", ui::art::GoldCoin, pal::Gold);
    parts.gemFlyInFrom = FlyInFrom<game::GemAnimation>(layer, over, "GemFlyIn", ui::art::Gem, pal::Violet);
    // These two copy the factories stored above, so they must come after them. A factory replaced
    // later would not reach the copies.
    parts.cashAnimation = [f = parts.cashFlyInFrom](GameObject* parent) { return f(parent, kFlyInStart); };
    parts.GemAnimation = [f = parts.gemFlyInFrom](GameObject* parent) { return f(parent, kFlyInStart); };

    GameObject* top = screenObject->Find("TopBar");
    // Without a top bar the fly-ins are still wired, but there is no pulse to hand over.
    if (!top) return;
    auto* pulse = top->AddComponent<game::CashHolderPulse>();
    pulse->SetEnabled(false);
    for (const char* holder : {"CashHolder", "GemsHolder"}) {
        if (GameObject* o = top->Find(holder)) pulse->holders.push_back(o->AddComponent<game::ScalePulse>());
    }
    parts._cashHolderAnimator = pulse;
}

}  // namespace

GameObject* BuildBirds(const DialogContext& c) {
    // Nothing is built unless all three are there, so a caller has to expect null.
    if (!c.meadow || !c.data || !c.screen) return nullptr;
    const game::BirdsDesign& d = c.data->Sections.Get<game::BirdsDesign>();
    BuildLanes(c.meadow, d);
    game::RandomRewardHandler* scheduler = BuildScheduled(c.meadow, d);
    // The ledger is optional: without it the birds are built all the same and the scheduler is
    // just not handed over.
    if (GameObject* ledgerObject = c.canvas ? c.canvas->Find("GameHandler") : nullptr) {
        if (auto* ledger = ledgerObject->GetComponent<game::GameHandler>())
            ledger->_randomRewardHandler = scheduler;
    }
    BuildFlyIns(c);
    return scheduler->gameObject();
}

}  // namespace scene

/*
 * Puts the bees and butterflies on the meadow and prepares the star reveal, all from sizes, speeds
 * and paths in the design data. Each creature is a small tree: an outer object that travels, and a
 * picture below it that beats its wings, so the two motions do not disturb each other. The star
 * reveal works through templates, functions that build the sparkle or the star row under a parent
 * when they are called. BuildStarReveal gives these to a vfxController, which StarRevealOnShow
 * uses as its selector.
 */
#include "scene/CreaturesView.h"

#include <string>

#include "engine/widgets/Image.h"
#include "game/core/DesignerData.h"
#include "game/creatures/BeeMovement.h"
#include "game/creatures/CreatureDesign.h"
#include "game/creatures/KeepOffTexts.h"
#include "game/creatures/Move.h"
#include "game/creatures/SCButterflyMotion.h"
#include "game/creatures/StayInside.h"
#include "game/effects/EnableRandomAnimation.h"
#include "game/effects/PopIn.h"
#include "game/effects/ScaleUpDown.h"
#include "game/effects/StarRevealOnShow.h"
#include "game/effects/starFxController.h"
#include "game/effects/vfxController.h"

namespace scene {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace pal = ui::palette;

// How far a bee's jitter may take it from its round, in design pixels.
constexpr float kBeeWander = 14.0f;

// Every picture in this file goes through here, which keeps them all out of hit testing: a tap on
// a creature or a star reaches whatever lies beneath. The gold circle is the fallback look for the
// sprite.
engine::Image* Decoration(GameObject* parent, std::string_view name, std::string_view sprite, Vec2 at,
                          Vec2 size) {
    engine::Image* img = ui::Picture(parent, {.name = name,
                                              .sprite = sprite,
                                              .at = at,
                                              .size = size,
                                              .fallback = pal::Gold,
                                              .shape = engine::ImageShape::Circle});
    img->raycastTarget = false;
    return img;
}

// Goes on the picture and not on the object that moves, so the beat changes only the picture's
// scale.
void Flap(GameObject* picture, float smallest, float largest) {
    auto* flap = picture->AddComponent<game::ScaleUpDown>();
    flap->minSize = smallest;
    flap->maxSize = largest;
}

// A butterfly: its flutter, kept inside the meadow a player sees, and wings that beat.
// Bees and butterflies fly where nothing is read: off the labels of the column.
void KeepOff(GameObject* creature, GameObject* picture, GameObject* column) {
    auto* keep = creature->AddComponent<game::KeepOffTexts>();
    keep->texts = column;
    keep->picture = picture;
}

void Butterfly(GameObject* meadow, int i, Vec2 at, const game::CreatureDesign& d, engine::Rect localArea,
               GameObject* column) {
    const float half = d.butterflySize * 0.5f;
    GameObject* o =
        ui::Node(meadow, "Butterfly" + std::to_string(i), {0, 0}, {d.butterflySize, d.butterflySize});
    o->transform.SetPosition(at);
    o->AddComponent<game::SCButterflyMotion>()->Speed = d.butterflySpeed;
    // The bounds hold the butterfly's centre, so they are drawn in by half its size on each side.
    // With a size of 40 and an area from 0 to 600, the centre stays between 20 and 580 and the
    // wings end at the area's edges.
    o->AddComponent<game::StayInside>()->bounds = {
        localArea.x + half, localArea.y + half, localArea.w - d.butterflySize, localArea.h - d.butterflySize};
    // Even positions get one sprite and odd ones the blue one, so neighbours in the list differ.
    auto* art = Decoration(o, "Picture", i % 2 == 0 ? ui::art::Butterfly : ui::art::ButterflyBlue, {0, 0},
                           {d.butterflySize, d.butterflySize});
    Flap(art->gameObject(), d.flapMin, d.flapMax);
    KeepOff(o, art->gameObject(), column);
}

// A bee flies its round once and settles at its first flower. Its jitter is in the units of the
// hover node above it, beeHover design pixels each: in plain pixels it would not show at all.
void Bee(GameObject* meadow, int i, const std::vector<game::Waypoint>& path, const game::CreatureDesign& d,
         GameObject* column) {
    GameObject* root = ui::Node(meadow, "Bee" + std::to_string(i), {0, 0}, {0, 0});
    // The bee starts on its first waypoint, so a path must hold at least one.
    root->transform.SetPosition(path.front().at);
    auto* move = root->AddComponent<game::Move>();
    // The two lists run in parallel: entry i of both comes from waypoint i, so they must grow
    // together.
    for (const game::Waypoint& w : path) {
        move->points.push_back(w.at);
        move->orients.push_back(w.orient);
    }
    move->accuracy = d.accuracy;
    GameObject* hover = ui::Node(root, "Hover", {0, 0}, {0, 0});
    // The hover node enlarges and the body shrinks by the same factor, so the bee keeps its design
    // size while its offsets grow. With beeHover 4 the scales give 4 * 0.25 = 1, yet one unit of
    // body movement shows as 4 pixels. beeHover must not be zero.
    hover->transform.localScale = {d.beeHover, d.beeHover};
    GameObject* body = ui::Node(hover, "Body", {0, 0}, {d.beeSize, d.beeSize});
    body->transform.localScale = {1.0f / d.beeHover, 1.0f / d.beeHover};
    body->AddComponent<game::BeeMovement>();
    // The limit is turned into hover units: with beeHover 4, 14 / 4 = 3.5 units each way, which
    // the hover scale brings back to 14 pixels.
    const float reach = kBeeWander / d.beeHover;
    body->AddComponent<game::StayInside>()->bounds = {-reach, -reach, 2 * reach, 2 * reach};
    auto* art = Decoration(body, "Picture", ui::art::Bee, {0, 0}, {d.beeSize, d.beeSize});
    Flap(art->gameObject(), 0.9f, 1.0f);
    // The root is passed here, not the body, as the root is what travels along the path.
    KeepOff(root, art->gameObject(), column);
}

engine::Template SparkleEffect(float size) {
    return [size](GameObject* parent) {
        engine::Image* img = Decoration(parent, "Sparkle", ui::art::Sparkle, {0, 0}, {size, size});
        img->gameObject()->SetTag(std::string(game::vfxController::kEffectsTag));
        return img->gameObject();
    };
}

// The row of three stars over their places, revealed one by one, and a little critter that
// peeks in for a second.
engine::Template StarRow(const game::EffectsDesign& design) {
    // The design is captured by value, as the template can run long after the caller's reference
    // is gone.
    return [design](GameObject* parent) {
        const float s = design.starSize;
        GameObject* row = ui::Node(parent, "StarRow", {0, 0}, {s * 5, s * 1.6f});
        row->SetTag(std::string(game::vfxController::kEffectsTag));
        auto* reveal = row->AddComponent<game::starFxController>();
        reveal->delay = design.starDelay;
        // The middle star is raised and a quarter larger. With s = 100 the side stars' centres lie
        // 135 from the middle and their inner edges 85; the middle star reaches 62.5, so a gap of
        // 22.5 remains.
        const Vec2 places[] = {{-s * 1.35f, s * 0.12f}, {0, -s * 0.12f}, {s * 1.35f, s * 0.12f}};
        for (size_t i = 0; i < std::size(places); ++i) {
            const float side = i == 1 ? s * 1.25f : s;
            Decoration(row, "Place" + std::to_string(i), ui::art::StarSlot, places[i], {side, side});
        }
        // A second loop, so that all the places exist before the first star and the stars come
        // after them among the row's children. Position and size must match the first loop for a
        // star to cover its place.
        for (size_t i = 0; i < std::size(places); ++i) {
            const float side = i == 1 ? s * 1.25f : s;
            engine::Image* star =
                Decoration(row, "Star" + std::to_string(i), ui::art::MilestoneStar, places[i], {side, side});
            star->gameObject()->AddComponent<game::PopIn>()->From = 0.4f;
            star->gameObject()->SetActive(false);  // hidden until its turn
            // Slots are filled from left to right, in the order of the places.
            reveal->starFX[i] = star->gameObject();
        }
        // Filled while hidden: it picks its critter when it is shown.
        GameObject* flourish = ui::Node(row, "Critter", {0, 0}, {0, 0});
        flourish->SetActive(false);
        auto* random = flourish->AddComponent<game::EnableRandomAnimation>();
        const std::string_view critters[] = {ui::art::Bee, ui::art::Butterfly, ui::art::ButterflyBlue};
        const Vec2 peeks[] = {{s * 2.3f, -s * 0.5f}, {-s * 2.3f, -s * 0.5f}, {s * 2.3f, s * 0.4f}};
        for (size_t i = 0; i < std::size(critters); ++i) {
            engine::Image* c = Decoration(flourish, "Critter" + std::to_string(i), critters[i], peeks[i],
                                          {s * 0.8f, s * 0.8f});
            c->gameObject()->SetActive(false);
            random->_animaitons.emplace_back(c->gameObject());
        }
        flourish->SetActive(true);
        return row;
    };
}

}  // namespace

void BuildCreatures(const DialogContext& c) {
    const game::CreatureDesign& d = c.data->Sections.Get<game::CreatureDesign>();
    GameObject* meadow = c.meadow;
    const Vec2 origin = meadow->transform.Position();
    // The creatures' bounds are relative to the meadow, while the design gives the area in scene
    // coordinates. An area that starts at 100 over a meadow at 40 starts at 60 here.
    const engine::Rect localArea{d.area.x - origin.x, d.area.y - origin.y, d.area.w, d.area.h};
    // Found by name beside the meadow, so the column has to be built before this runs; otherwise
    // the creatures are given a null column.
    GameObject* column = meadow->parent() ? meadow->parent()->Find("BusinessColumn") : nullptr;
    for (size_t i = 0; i < d.beePaths.size(); ++i) Bee(meadow, static_cast<int>(i), d.beePaths[i], d, column);
    for (size_t i = 0; i < d.butterflies.size(); ++i)
        Butterfly(meadow, static_cast<int>(i), d.butterflies[i], d, localArea, column);

    // The awards alert blinks until the player looks.
    if (GameObject* dot = c.wiring->_achievementDot.Get()) {
        auto* blink = dot->AddComponent<game::ScaleUpDown>();
        blink->minSize = c.data->Sections.Get<game::EffectsDesign>().blinkMin;
        blink->maxSize = c.data->Sections.Get<game::EffectsDesign>().blinkMax;
    }
}

GameObject* BuildStarReveal(GameObject* parent, Vec2 at, const game::EffectsDesign& design) {
    GameObject* holder = ui::Node(parent, "StarReveal", at, {design.starSize * 5, design.starSize * 1.6f});
    auto* vfx = holder->AddComponent<game::vfxController>();
    vfx->effectsParent = holder;
    // Index 0 is deliberately an empty template and index 1 the sparkle, twice as wide as a star;
    // the star list has one entry.
    vfx->bgFxPrefabs = {engine::Template{}, SparkleEffect(design.starSize * 2.0f)};
    vfx->starFx01Prefabs = {StarRow(design)};
    holder->AddComponent<game::StarRevealOnShow>()->selector = vfx;
    return holder;
}

}  // namespace scene

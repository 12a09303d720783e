/*
 * Reads the designer's values for butterflies, bees and the star and blink effects, and registers
 * these readers, along with the one for birds, by section name. Each reader fills a fresh struct,
 * taking the struct's own default for a scalar left out and checking the result against a range.
 * Order matters in places: the area is settled before the positions checked against it, and a
 * lower scale before the upper one it limits.
 */
#include "game/creatures/CreatureDesign.h"

#include <fmt/format.h>

#include "game/core/DesignerSections.h"
#include "game/creatures/BirdDesign.h"

namespace game {
namespace {

constexpr float kSceneWidth = 720.0f;
constexpr float kSceneHeight = 1280.0f;

// One T for value and limits: whole-number fields need whole-number limits, or the call doesn't
// compile.
template <class T>
T Within(const DataFields& f, std::string_view name, T value, T low, T high) {
    if (value < low || value > high)
        f.Refuse(name, fmt::format("must be from {} to {} (is {})", low, high, value));
    return value;
}

// Leaves the key check to the caller, since a waypoint holds orient beside x and y. Edges count as
// inside: the default area takes x from 0 to 720 and y from 300 to 1150.
engine::Vec2 ReadPoint(const DataFields& f, const engine::Rect& area) {
    const float x = Within(f, "x", f.Float("x"), area.x, area.x + area.w);
    const float y = Within(f, "y", f.Float("y"), area.y, area.y + area.h);
    return {x, y};
}

void AtMost(const DataFields& f, std::string_view name, size_t count, size_t most) {
    if (count > most) f.Refuse(name, fmt::format("must hold at most {} entries, not {}", most, count));
}

engine::Rect ReadArea(const DataFields& f) {
    f.OnlyThese({"left", "top", "right", "bottom"});
    const float left = Within(f, "left", f.Float("left"), 0.0f, kSceneWidth);
    const float top = Within(f, "top", f.Float("top"), 0.0f, kSceneHeight);
    const float right = Within(f, "right", f.Float("right"), 0.0f, kSceneWidth);
    const float bottom = Within(f, "bottom", f.Float("bottom"), 0.0f, kSceneHeight);
    // Keeps width and height above zero, so the area can't be empty or turned inside out.
    f.Above("right", right, left);
    f.Above("bottom", bottom, top);
    // From edges to corner and size: 0, 300, 720, 1150 becomes x 0, y 300, width 720, height 850.
    return {left, top, right - left, bottom - top};
}

}  // namespace

CreatureDesign ReadCreatureDesign(const DataFields& f) {
    f.OnlyThese({"area", "butterflySpeed", "butterflySize", "beeSize", "beeHover", "accuracy", "butterflies",
                 "beePaths", "flapMin", "flapMax"});
    // An untouched copy that supplies the fallbacks while c is being filled.
    const CreatureDesign d;
    CreatureDesign c;
    // Must stay ahead of the creature lists, whose points are checked against c.area, be it read
    // or default.
    if (f.Has("area")) c.area = ReadArea(f.Object("area"));
    c.butterflySpeed = Within(f, "butterflySpeed", f.Int("butterflySpeed", d.butterflySpeed), 0, 100);
    c.butterflySize = Within(f, "butterflySize", f.Float("butterflySize", d.butterflySize), 16.0f, 160.0f);
    c.beeSize = Within(f, "beeSize", f.Float("beeSize", d.beeSize), 16.0f, 160.0f);
    c.beeHover = Within(f, "beeHover", f.Float("beeHover", d.beeHover), 1.0f, 1000.0f);
    // Above 0, or a bee never arrives anywhere.
    c.accuracy = f.Float("accuracy", d.accuracy);
    f.Above("accuracy", c.accuracy, 0.0f);
    // Its lower end would let 0 through, hence the separate check above. The value is a squared
    // distance: 10000 means 100 pixels, the default 4 means 2.
    Within(f, "accuracy", c.accuracy, 0.0f, 10000.0f);
    c.flapMin = Within(f, "flapMin", f.Float("flapMin", d.flapMin), 0.1f, 1.0f);
    // The low end is the flapMin just read, so the pair can't be reversed. As flapMin stops at
    // 1.0, the default flapMax of 1.0 passes with any flapMin.
    c.flapMax = Within(f, "flapMax", f.Float("flapMax", d.flapMax), c.flapMin, 2.0f);

    // Without the key the list stays empty and there are no butterflies; beePaths works the same
    // way.
    if (f.Has("butterflies")) {
        const auto list = f.Objects("butterflies");
        AtMost(f, "butterflies", list.size(), kMaxCreatures);
        for (const DataFields& b : list) {
            b.OnlyThese({"x", "y"});
            c.butterflies.push_back(ReadPoint(b, c.area));
        }
    }
    if (f.Has("beePaths")) {
        const auto paths = f.Objects("beePaths");
        AtMost(f, "beePaths", paths.size(), kMaxCreatures);
        for (const DataFields& p : paths) {
            p.OnlyThese({"waypoints"});
            const auto points = p.Objects("waypoints");
            // Each path stands for one bee, so an entry without points is refused rather than
            // skipped.
            if (points.empty()) p.Refuse("waypoints", "must hold at least one waypoint");
            AtMost(p, "waypoints", points.size(), kMaxWaypoints);
            std::vector<Waypoint> path;
            for (const DataFields& w : points) {
                w.OnlyThese({"x", "y", "orient"});
                // Waypoints keep the order of the file. An orient left out is 0 degrees.
                path.push_back(
                    {ReadPoint(w, c.area), Within(w, "orient", w.Float("orient", 0.0f), -180.0f, 180.0f)});
            }
            c.beePaths.push_back(std::move(path));
        }
    }
    return c;
}

EffectsDesign ReadEffectsDesign(const DataFields& f) {
    f.OnlyThese({"starDelay", "starSize", "blinkMin", "blinkMax"});
    const EffectsDesign d;
    EffectsDesign e;
    e.starDelay = Within(f, "starDelay", f.Float("starDelay", d.starDelay), 0.05f, 5.0f);
    e.starSize = Within(f, "starSize", f.Float("starSize", d.starSize), 24.0f, 160.0f);
    e.blinkMin = Within(f, "blinkMin", f.Float("blinkMin", d.blinkMin), 0.1f, 1.0f);
    // Bounded like the flap: a blinkMin of 0.9 allows 0.9 to 2.0 here.
    e.blinkMax = Within(f, "blinkMax", f.Float("blinkMax", d.blinkMax), e.blinkMin, 2.0f);
    return e;
}

// Needed before the designer file is read, so that these sections have their readers by then.
void RegisterCreatureDesigns() {
    RegisterDesignerSection("creatures", &ReadCreatureDesign);
    RegisterDesignerSection("effects", &ReadEffectsDesign);
    RegisterDesignerSection("birds", &ReadBirdsDesign);
}

}  // namespace game

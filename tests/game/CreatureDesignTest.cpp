// The creatures' and the star reveal's values in the designer data: read with their ranges,
// refused by field.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>

#include "game/core/DesignerData.h"
#include "game/creatures/BirdDesign.h"
#include "game/creatures/CreatureDesign.h"
#include "tests/game/SceneFile.h"

namespace game {
namespace {

using nlohmann::json;

using testing::SceneFile;
using testing::SceneFilePath;

// The designer data reads these parts once creatures/ has registered them, as the scene does.
[[maybe_unused]] const bool kRegistered = (RegisterCreatureDesigns(), true);

// Reads the real scene file, so a change to its creatures can fail this test with no change in the
// code. The five creatures and the speed of 20 have to be changed here together with the file.
TEST(CreatureDesign, TheSceneFileSetsFiveCreaturesInsideTheMeadow) {
    const auto r = LoadDesignerData(SceneFilePath());
    ASSERT_TRUE(r.Ok()) << r.Error.Message();
    const CreatureDesign& c = r.Data->Sections.Get<CreatureDesign>();
    // A bee is counted by its path: each entry of beePaths stands for one creature, however many
    // waypoints it has.
    EXPECT_EQ(c.butterflies.size() + c.beePaths.size(), 5u);
    EXPECT_EQ(c.butterflySpeed, 20);
    for (const auto& path : c.beePaths) {
        // An empty path would let the loop below pass without checking a single waypoint.
        ASSERT_FALSE(path.empty());
        for (const Waypoint& w : path) EXPECT_TRUE(c.area.Contains(w.at));
    }
    // Below the top bar (170) and above the bottom bar (1150).
    EXPECT_GE(c.area.y, 170.0f);
    // The file gives the area by its edges, right and bottom among them, while the struct keeps a
    // height, so the lower edge is y + h.
    EXPECT_LE(c.area.y + c.area.h, 1150.0f);
    EXPECT_GT(r.Data->Sections.Get<EffectsDesign>().starDelay, 0.0f);
}

// Both sections are optional. The expected values come from default-constructed structs, so the
// test still holds when a default is changed.
TEST(CreatureDesign, AFileWithoutTheSectionsGetsTheDefaults) {
    json doc = SceneFile();
    doc.erase("creatures");
    doc.erase("effects");
    const auto r = ParseDesignerData(doc.dump(), "scene.json");
    ASSERT_TRUE(r.Ok()) << r.Error.Message();
    EXPECT_EQ(r.Data->Sections.Get<CreatureDesign>().butterflySpeed, CreatureDesign{}.butterflySpeed);
    EXPECT_TRUE(r.Data->Sections.Get<CreatureDesign>().butterflies.empty());
    EXPECT_EQ(r.Data->Sections.Get<EffectsDesign>().starDelay, EffectsDesign{}.starDelay);
}

// One way to spoil the scene document. spoil edits the document in place, and refusedField is the
// dotted path the refusal must give, with list positions counted from 0.
struct BadValue {
    const char* name;
    std::function<void(json&)> spoil;
    std::string refusedField;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const BadValue& c, std::ostream* os) {
    *os << c.name;
}

class CreatureRefusals : public ::testing::TestWithParam<BadValue> {};

TEST_P(CreatureRefusals, NameTheField) {
    const BadValue& c = GetParam();
    json doc = SceneFile();
    c.spoil(doc);
    // The spoilt document goes back to text first, so it is refused on the same way in that a
    // file's text takes.
    const auto r = ParseDesignerData(doc.dump(), "scene.json");
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Error.Field, c.refusedField) << r.Error.Message();
}

// Returns a reference into the document, so what a case assigns through it changes the document
// that is parsed afterwards.
json& Creatures(json& doc) {
    return doc["creatures"];
}

// The indexed cases rely on the scene file having a butterfly, two bee paths and three waypoints
// in the first path. On a shorter list operator[] would append nulls, and another field might be
// refused.
INSTANTIATE_TEST_SUITE_P(
    Fields, CreatureRefusals,
    ::testing::Values(
        BadValue{"NotAnObject", [](json& d) { d["creatures"] = json::array(); }, "creatures"},
        BadValue{"NegativeSpeed", [](json& d) { Creatures(d)["butterflySpeed"] = -1; },
                 "creatures.butterflySpeed"},
        BadValue{"SpeedAsText", [](json& d) { Creatures(d)["butterflySpeed"] = "fast"; },
                 "creatures.butterflySpeed"},
        BadValue{"NoAccuracy", [](json& d) { Creatures(d)["accuracy"] = 0; }, "creatures.accuracy"},
        BadValue{"TinyBee", [](json& d) { Creatures(d)["beeSize"] = 2; }, "creatures.beeSize"},
        BadValue{"FlapAboveRest", [](json& d) { Creatures(d)["flapMin"] = 1.5; }, "creatures.flapMin"},
        BadValue{"AreaOffScreen", [](json& d) { Creatures(d)["area"]["right"] = 900; },
                 "creatures.area.right"},
        BadValue{"AreaUpsideDown", [](json& d) { Creatures(d)["area"]["bottom"] = 100; },
                 "creatures.area.bottom"},
        BadValue{"ButterflyOutsideTheArea", [](json& d) { Creatures(d)["butterflies"][0]["y"] = 60; },
                 "creatures.butterflies[0].y"},
        BadValue{"TooManyButterflies",
                 [](json& d) {
                     // The twelve come on top of the butterflies the file already has. The refusal
                     // must name the list itself, not one of the added entries.
                     for (int i = 0; i < 12; ++i)
                         Creatures(d)["butterflies"].push_back({{"x", 300}, {"y", 600}});
                 },
                 "creatures.butterflies"},
        BadValue{"BeeWithoutWaypoints",
                 [](json& d) { Creatures(d)["beePaths"][1]["waypoints"] = json::array(); },
                 "creatures.beePaths[1].waypoints"},
        BadValue{"WaypointOutsideTheArea",
                 [](json& d) { Creatures(d)["beePaths"][0]["waypoints"][2]["x"] = -5; },
                 "creatures.beePaths[0].waypoints[2].x"},
        BadValue{"WildOrientation",
                 [](json& d) { Creatures(d)["beePaths"][0]["waypoints"][1]["orient"] = 400; },
                 "creatures.beePaths[0].waypoints[1].orient"},
        BadValue{"AMisspeltField", [](json& d) { Creatures(d)["butterflySped"] = 20; },
                 "creatures.butterflySped"},
        BadValue{"NoStarDelay", [](json& d) { d["effects"]["starDelay"] = 0; }, "effects.starDelay"},
        BadValue{"HugeStars", [](json& d) { d["effects"]["starSize"] = 500; }, "effects.starSize"},
        BadValue{"BlinkUpsideDown", [](json& d) { d["effects"]["blinkMax"] = 0.5; }, "effects.blinkMax"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game

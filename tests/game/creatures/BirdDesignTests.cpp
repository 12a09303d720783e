// The reward birds' values in the designer data: read as the scene file sets them, and refused
// by field when a lane lacks what it flies or a value is out of range.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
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

// Checks the shipped file itself, so a change to the bird values in scene.json can fail here
// without any change to the code.
TEST(BirdDesign, TheSceneFileSetsBothLanesAndThreeScheduledBirds) {
    const auto r = LoadDesignerData(SceneFilePath());
    // Has to stop the test on failure, since the next line reads through r.Data.
    ASSERT_TRUE(r.Ok()) << r.Error.Message();
    const BirdsDesign& b = r.Data->Sections.Get<BirdsDesign>();
    EXPECT_GE(b.spawnPointsL.size(), 2u);
    EXPECT_GE(b.spawnPointsR.size(), 2u);
    // Entry 0 is there once loading has succeeded, because a lane without it is refused, as the
    // cases below show.
    EXPECT_EQ(b.birdsPrefabsL[0].Picture, "art/creatures/bird_a");
    EXPECT_EQ(b.birdsPrefabsR[0].Picture, "art/creatures/bird_b");
    // A crossing a player can follow and catch: neither a dart nor a crawl.
    EXPECT_GE(b.speed, 8);
    EXPECT_LE(b.speed, 16);
    EXPECT_EQ(b.scheduledBirds.size(), 3u);
    EXPECT_LE(b.delayRangeMin, b.delayRangeMax);
}

// One way to break the birds section. The field must match the reported path exactly, while the
// reason need only occur somewhere in the reported one.
struct BadBirds {
    const char* what;
    std::function<void(json&)> spoil;
    const char* field;
    const char* reason;  // a part of the reason
};

class BirdDesignRefusal : public ::testing::TestWithParam<BadBirds> {};

TEST_P(BirdDesignRefusal, NamesTheFieldAndTheReason) {
    // Each case starts from a fresh copy of the shipped data, so its single change is the only
    // thing that can be refused.
    json doc = SceneFile();
    // The section is passed by reference, so the change lands in doc itself before it is turned
    // back into text.
    GetParam().spoil(doc["birds"]);
    // The text is parsed from memory; the name given here is what comes back as Error.File.
    const auto r = ParseDesignerData(doc.dump(), "scene.json");
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Error.File, "scene.json");
    EXPECT_EQ(r.Error.Field, GetParam().field);
    EXPECT_NE(r.Error.Reason.find(GetParam().reason), std::string::npos) << r.Error.Message();
}

// On an array erase takes an index, on an object a key: erase(2) leaves two of the three scheduled
// birds, while erase("birdsPrefabsR") drops the whole field. Some cases rest on values chosen to
// isolate one rule: a speed of 11.5 lies within 1 to 1200, so only its fraction can be refused. A
// delayRangeMax of 1 is refused only while the shipped delayRangeMin is above 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BirdDesignRefusal,
    ::testing::Values(
        BadBirds{"LeftLaneWithOnePoint", [](json& b) { b["spawnPointsL"].erase(1); }, "birds.spawnPointsL",
                 "at least 2 points"},
        BadBirds{"RightLaneWithNoPoint", [](json& b) { b["spawnPointsR"] = json::array(); },
                 "birds.spawnPointsR", "at least 2 points"},
        BadBirds{"LaneAWithoutItsBird", [](json& b) { b["birdsPrefabsL"] = json::array(); },
                 "birds.birdsPrefabsL", "entry 0"},
        BadBirds{"LaneBWithoutItsList", [](json& b) { b.erase("birdsPrefabsR"); }, "birds.birdsPrefabsR", ""},
        BadBirds{"ABirdWithoutAPicture", [](json& b) { b["birdsPrefabsL"][0].erase("Picture"); },
                 "birds.birdsPrefabsL[0].Picture", "picture"},
        BadBirds{"APointFarOffScreen", [](json& b) { b["spawnPointsR"][1]["x"] = 5000; },
                 "birds.spawnPointsR[1].x", "must be from"},
        BadBirds{"NoFlightTime", [](json& b) { b["speed"] = 0; }, "birds.speed", "from 1 to 1200"},
        BadBirds{"LanesPayAsANumber", [](json& b) { b["lanesPay"] = 1; }, "birds.lanesPay", ""},
        BadBirds{"AFractionalFlightTime", [](json& b) { b["speed"] = 11.5; }, "birds.speed", ""},
        BadBirds{"ADelayRangeUpsideDown", [](json& b) { b["delayRangeMax"] = 1; }, "birds.delayRangeMax",
                 "at least delayRangeMin"},
        BadBirds{"TwoScheduledBirds", [](json& b) { b["scheduledBirds"].erase(2); }, "birds.scheduledBirds",
                 "exactly 3"},
        BadBirds{"APathOfThreePoints", [](json& b) { b["scheduledBirds"][0]["path"].erase(3); },
                 "birds.scheduledBirds[0].path", "4 points"},
        BadBirds{"AMisspeltField", [](json& b) { b["enableBirdA"] = true; }, "birds.enableBirdA",
                 "not a field"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace game

// The tutorial's values in the designer data: read as the scene file sets them, and refused by
// field when a hint or a binding names what the game does not have or a count is out of range.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/DesignerData.h"
#include "game/tutorial/TutorialDesign.h"
#include "tests/game/SceneFile.h"

namespace game {
namespace {

using nlohmann::json;
using testing::SceneFile;
using testing::SceneFilePath;

// The comma expression runs the registration while the program's globals are set up, before gtest
// starts a test. Without it the designer data would have no tutorial section to read or to refuse.
// The variable exists just to hold that call, hence maybe_unused.
[[maybe_unused]] const bool kRegistered = (RegisterTutorialDesign(), true);

TEST(TutorialDesign, TheSceneFileSetsEveryHintAndBindsBothBusinesses) {
    const auto r = LoadDesignerData(SceneFilePath());
    // A failed load has no data to look at, so the test stops here with the loader's own message.
    ASSERT_TRUE(r.Ok()) << r.Error.Message();
    const TutorialDesign& d = r.Data->Sections.Get<TutorialDesign>();
    EXPECT_EQ(d.maxRepeatCount, 3);
    // The sizes must agree before the loop uses one index for both lists. The loop then also pins
    // the order: hint i belongs to field i of kHintFields.
    ASSERT_EQ(d.hints.size(), std::size(TutorialDesign::kHintFields));
    for (size_t i = 0; i < d.hints.size(); ++i) EXPECT_EQ(d.hints[i].field, TutorialDesign::kHintFields[i]);
    for (int business : {1, 2})
        for (TutorialControl c : {TutorialControl::Buy, TutorialControl::Collect, TutorialControl::Hire}) {
            // Searches the whole list, so the order of the bindings in the scene file is free;
            // what counts is that buy, collect and hire are bound for businesses 1 and 2, six
            // pairs in all.
            const bool bound =
                std::any_of(d.bindings.begin(), d.bindings.end(), [&](const TutorialBinding& b) {
                    return b.control == TutorialTarget{c, business};
                });
            EXPECT_TRUE(bound) << "business " << business << ", control " << static_cast<int>(c);
        }
}

struct ControlCase {
    const char* name;
    bool known;
    TutorialTarget target;
};

class ControlNames : public ::testing::TestWithParam<ControlCase> {};

// An unknown name gives an empty optional and not some default control. The target is compared
// only when there is one, so the refused rows can leave theirs at {}.
TEST_P(ControlNames, ReadAsTheControlTheyName) {
    const auto t = ParseTutorialControl(GetParam().name);
    ASSERT_EQ(t.has_value(), GetParam().known);
    if (t) {
        EXPECT_EQ(*t, GetParam().target);
    }
}

// Business numbers run from 1 to 16 and are written in one way: 0, 17, 01 and 1x are refused. A
// control that belongs to no business, such as managersButton, carries business 0. The names
// contain dots, and one is empty, which gtest does not allow in a test name, so this table has no
// name function and its tests are numbered.
INSTANTIATE_TEST_SUITE_P(
    Names, ControlNames,
    ::testing::Values(ControlCase{"business1.buy", true, {TutorialControl::Buy, 1}},
                      ControlCase{"business16.hire", true, {TutorialControl::Hire, 16}},
                      ControlCase{
                          "business2.collectOnBuilding", true, {TutorialControl::CollectOnBuilding, 2}},
                      ControlCase{"managersButton", true, {TutorialControl::ManagersButton, 0}},
                      ControlCase{"business0.buy", false, {}}, ControlCase{"business17.buy", false, {}},
                      ControlCase{"business01.buy", false, {}}, ControlCase{"business1.sell", false, {}},
                      ControlCase{"business1", false, {}}, ControlCase{"business.buy", false, {}},
                      ControlCase{"business1x.buy", false, {}}, ControlCase{"", false, {}}));

struct BadTutorial {
    const char* what;
    // Gets the tutorial part of a valid scene and damages one thing in it, so the refusal can have
    // just that one cause.
    std::function<void(json&)> spoil;
    const char* field;
    const char* reason;  // a part of the reason
};

class TutorialDesignRefusal : public ::testing::TestWithParam<BadTutorial> {};

// Starts from the real scene file, so a change there can affect these cases. The damaged document
// is turned back into text because the parser takes text, and it goes through the same reading as
// a file would.
TEST_P(TutorialDesignRefusal, NamesTheFieldAndTheReason) {
    json doc = SceneFile();
    GetParam().spoil(doc["tutorial"]);
    const auto r = ParseDesignerData(doc.dump(), "scene.json");
    ASSERT_FALSE(r.Ok());
    // The path must match in full, including list positions, since it is what leads a designer to
    // the wrong value. The reason is searched for a part only, and an empty part is found in any
    // text.
    EXPECT_EQ(r.Error.Field, GetParam().field);
    EXPECT_NE(r.Error.Reason.find(GetParam().reason), std::string::npos) << r.Error.Message();
}

// Several rows sit one step past a limit: 21 where 20 is the most, 601 where 600 is. With
// maxRepeatCount at 3, collectCount may be at most 2, so 3 is refused. The unknown hint is a copy
// of a valid one and the original stays, so its name alone is at fault. The rows on calls rely on
// the scene's order: the first call of bindings[0] takes a flag, the second call of bindings[1]
// takes none.
INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialDesignRefusal,
    ::testing::Values(
        BadTutorial{"NoCollectBeforeTheManager", [](json& t) { t["maxRepeatCount"] = 0; },
                    "tutorial.maxRepeatCount", "from 1 to 20"},
        BadTutorial{"EndlessCollects", [](json& t) { t["maxRepeatCount"] = 21; }, "tutorial.maxRepeatCount",
                    "from 1 to 20"},
        BadTutorial{"ACountStartingPastTheEnd", [](json& t) { t["collectCount"] = 3; },
                    "tutorial.collectCount", "maxRepeatCount - 1"},
        BadTutorial{"ANegativeCount", [](json& t) { t["collectCount"] = -1; }, "tutorial.collectCount",
                    "from 0"},
        BadTutorial{"HidingTheFirstBusiness", [](json& t) { t["hidePanelsFrom"] = 1; },
                    "tutorial.hidePanelsFrom", "from 2"},
        BadTutorial{"AMissingHint", [](json& t) { t["hints"].erase("moneyTreeArrow"); },
                    "tutorial.hints.moneyTreeArrow", ""},
        BadTutorial{"AnUnknownHint", [](json& t) { t["hints"]["treeArrow"] = t["hints"]["moneyTreeArrow"]; },
                    "tutorial.hints.treeArrow", "not a field"},
        BadTutorial{"AHintAtNoControl",
                    [](json& t) { t["hints"]["buyBussinessArrow"]["control"] = "business1.sell"; },
                    "tutorial.hints.buyBussinessArrow.control", "must name a control"},
        BadTutorial{"AHintWithAnUnknownText",
                    [](json& t) { t["hints"]["unlockManger"]["key"] = "TUTORIAL NOPE"; },
                    "tutorial.hints.unlockManger.key", "text key"},
        BadTutorial{"AHintOnTheSide", [](json& t) { t["hints"]["unlockManger"]["side"] = "left"; },
                    "tutorial.hints.unlockManger.side", "\"above\" or \"below\""},
        BadTutorial{"AnUnknownOperation",
                    [](json& t) { t["bindings"][0]["calls"][0]["call"] = "ShowEverything"; },
                    "tutorial.bindings[0].calls[0].call", "operations"},
        BadTutorial{"AShowWithoutItsFlag", [](json& t) { t["bindings"][0]["calls"][0].erase("flag"); },
                    "tutorial.bindings[0].calls[0].flag", "must be given"},
        BadTutorial{"AFlagForAnOperationWithout",
                    [](json& t) { t["bindings"][1]["calls"][1]["flag"] = true; },
                    "tutorial.bindings[1].calls[1].flag", "takes none"},
        BadTutorial{"ABindingWithoutCalls", [](json& t) { t["bindings"][0]["calls"] = json::array(); },
                    "tutorial.bindings[0].calls", "from 1 to 4"},
        BadTutorial{"ALockOnNoControl", [](json& t) { t["upgradeButton"] = "upgrade"; },
                    "tutorial.upgradeButton", "must name a control"},
        BadTutorial{"ABeeThatNeverComes", [](json& t) { t["birdDelay"] = 601; }, "tutorial.birdDelay",
                    "from 0 to 600"},
        BadTutorial{"AStandingFlight", [](json& t) { t["birdSpeed"] = 0; }, "tutorial.birdSpeed",
                    "from 1 to 60"},
        BadTutorial{"ABeeWithOnePoint", [](json& t) { t["spawnPointsL"].erase(1); }, "tutorial.spawnPointsL",
                    "2 points"},
        BadTutorial{"ABeeFarOffScreen", [](json& t) { t["spawnPointsL"][1]["y"] = 5000; },
                    "tutorial.spawnPointsL[1].y", "must be from"},
        BadTutorial{"ATinyBee", [](json& t) { t["bee"]["width"] = 4; }, "tutorial.bee.width",
                    "from 24 to 256"},
        BadTutorial{"AMisspeltField", [](json& t) { t["maxRepeatCounts"] = 3; }, "tutorial.maxRepeatCounts",
                    "not a field"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace game

// The money tree's values in the designer data: read with their ranges, refused by field.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>

#include "game/core/DesignerData.h"
#include "tests/game/SceneFile.h"

namespace game {
namespace {

using nlohmann::json;

using testing::SceneFile;
using testing::SceneFilePath;

TEST(MoneyTreeDesign, TheSceneFileSetsTheTree) {
    const auto r = LoadDesignerData(SceneFilePath());
    ASSERT_TRUE(r.Ok()) << r.Error.Message();
    const MoneyTreeDesign& t = r.Data->MoneyTree;
    EXPECT_EQ(t._landNumber, 2);
    EXPECT_FLOAT_EQ(t._profitPower, 1.0f);
    // A shake ends well before the streak does, so each tap of a streak shows its own.
    EXPECT_LT(t.shakeSeconds, 1.5f);
}

// The tree as a whole may be missing from the data; the initial values of the struct then stand.
TEST(MoneyTreeDesign, AFileWithoutTheTreeGetsItsDefaults) {
    json doc = SceneFile();
    doc.erase("moneyTree");
    const auto r = ParseDesignerData(doc.dump(), "scene.json");
    ASSERT_TRUE(r.Ok()) << r.Error.Message();
    // Compared with a fresh struct, so the test still holds when the default changes.
    EXPECT_EQ(r.Data->MoneyTree._landNumber, MoneyTreeDesign{}._landNumber);
}

struct BadTree {
    const char* name;
    // Key inside moneyTree to overwrite; an empty one replaces the whole object.
    const char* field;
    json value;
    std::string refusedField;
};

// GoogleTest finds this function by argument lookup and prints a case by its name instead of its
// contents.
void PrintTo(const BadTree& c, std::ostream* os) {
    *os << c.name;
}

class MoneyTreeRefusals : public ::testing::TestWithParam<BadTree> {};

TEST_P(MoneyTreeRefusals, NameTheField) {
    const BadTree& c = GetParam();
    json doc = SceneFile();
    // The document starts out valid and one value is spoilt, so the refusal can be traced to it.
    if (*c.field)
        doc["moneyTree"][c.field] = c.value;
    else
        doc["moneyTree"] = c.value;
    const auto r = ParseDesignerData(doc.dump(), "scene.json");
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Error.Field, c.refusedField) << r.Error.Message();
}

// Wrong types, values out of range and an unknown key are refused alike. The last row leaves the
// correct _landNumber in place, so the error is about the misspelt key and not about a missing
// one.
INSTANTIATE_TEST_SUITE_P(
    Fields, MoneyTreeRefusals,
    ::testing::Values(BadTree{"NotAnObject", "", json::array(), "moneyTree"},
                      BadTree{"NegativeLand", "_landNumber", -1, "moneyTree._landNumber"},
                      BadTree{"HugeLand", "_landNumber", 2'000'000, "moneyTree._landNumber"},
                      BadTree{"LandAsText", "_landNumber", "two", "moneyTree._landNumber"},
                      BadTree{"PowerBelowOne", "_profitPower", 0, "moneyTree._profitPower"},
                      BadTree{"NoSway", "swaySeconds", 0, "moneyTree.swaySeconds"},
                      BadTree{"WildShake", "shakeDegrees", 90, "moneyTree.shakeDegrees"},
                      BadTree{"EndlessShake", "shakeSeconds", 5, "moneyTree.shakeSeconds"},
                      BadTree{"AMisspeltField", "_landNumbr", 2, "moneyTree._landNumbr"}),
    [](const auto& info) { return std::string(info.param.name); });

// Once moneyTree is present, the land number has no default to fall back on, unlike the tree as a
// whole.
TEST(MoneyTreeDesign, TheLandNumberMustBeThere) {
    json doc = SceneFile();
    doc["moneyTree"].erase("_landNumber");
    const auto r = ParseDesignerData(doc.dump(), "scene.json");
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Error.Field, "moneyTree._landNumber");
}

}  // namespace
}  // namespace game

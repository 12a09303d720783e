// The timed offer buttons' waits in the designer data: read with their range, refused by field.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "game/core/DesignerData.h"
#include "game/screen/OfferDesign.h"
#include "tests/game/SceneFile.h"

namespace game {
namespace {

using nlohmann::json;
using testing::SceneFile;
using testing::SceneFilePath;

[[maybe_unused]] const bool kRegistered = (RegisterOfferDesign(), true);

TEST(OfferDesign, TheSceneFileSetsTheTwoWaits) {
    const auto r = LoadDesignerData(SceneFilePath());
    ASSERT_TRUE(r.Ok()) << r.Error.Message();
    const OfferDesign& o = r.Data->Sections.Get<OfferDesign>();
    EXPECT_EQ(o.AdsDelay, 20.0f);
    EXPECT_EQ(o.specialOfferDelay, 30.0f);
}

TEST(OfferDesign, WithoutTheSectionOrAFieldTheDefaultsHold) {
    json doc = SceneFile();
    doc["offers"] = {{"AdsDelay", 45}};
    auto r = ParseDesignerData(doc.dump(), "scene.json");
    ASSERT_TRUE(r.Ok()) << r.Error.Message();
    EXPECT_EQ(r.Data->Sections.Get<OfferDesign>().AdsDelay, 45.0f);
    EXPECT_EQ(r.Data->Sections.Get<OfferDesign>().specialOfferDelay, OfferDesign{}.specialOfferDelay);
    doc.erase("offers");
    r = ParseDesignerData(doc.dump(), "scene.json");
    ASSERT_TRUE(r.Ok()) << r.Error.Message();
    EXPECT_EQ(r.Data->Sections.Get<OfferDesign>().AdsDelay, OfferDesign{}.AdsDelay);
}

struct BadWait {
    const char* name;
    std::function<void(json&)> spoil;
    std::string refusedField;
};

void PrintTo(const BadWait& c, std::ostream* os) {
    *os << c.name;
}

class OfferRefusals : public ::testing::TestWithParam<BadWait> {};

TEST_P(OfferRefusals, NameTheField) {
    const BadWait& c = GetParam();
    json doc = SceneFile();
    c.spoil(doc);
    const auto r = ParseDesignerData(doc.dump(), "scene.json");
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Error.Field, c.refusedField) << r.Error.Message();
}

INSTANTIATE_TEST_SUITE_P(
    Fields, OfferRefusals,
    ::testing::Values(
        BadWait{"NotAnObject", [](json& d) { d["offers"] = 20; }, "offers"},
        BadWait{"AtOnce", [](json& d) { d["offers"]["AdsDelay"] = 0; }, "offers.AdsDelay"},
        BadWait{"Negative", [](json& d) { d["offers"]["specialOfferDelay"] = -30; }, "offers.specialOfferDelay"},
        BadWait{"OverAnHour", [](json& d) { d["offers"]["AdsDelay"] = 3601; }, "offers.AdsDelay"},
        BadWait{"AsText", [](json& d) { d["offers"]["specialOfferDelay"] = "soon"; }, "offers.specialOfferDelay"},
        BadWait{"AMisspeltField", [](json& d) { d["offers"]["AdDelay"] = 20; }, "offers.AdDelay"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game

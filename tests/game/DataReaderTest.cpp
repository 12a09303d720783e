// The checked reader's own rules, independent of any one designer file.
#include "game/core/DataReader.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// Where a number too large to hold is reported, however deep it sits.
struct Overflow {
    const char* name;
    const char* text;
    const char* field;
    const char* place;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in a failure, in
// place of the raw bytes of the struct.
void PrintTo(const Overflow& c, std::ostream* os) {
    *os << c.name;
}

class DataReaderOverflow : public ::testing::TestWithParam<Overflow> {};

TEST_P(DataReaderOverflow, NamesTheFieldAndItsPlace) {
    bool read = false;
    const auto error =
        DataReader::ReadText(GetParam().text, "t.json", [&](const DataFields&) { read = true; });
    ASSERT_TRUE(error.has_value());
    // The overflow must be reported before the callback gets any fields, so no caller walks
    // half-read data.
    EXPECT_FALSE(read);
    EXPECT_EQ(error->File, "t.json");
    EXPECT_EQ(error->Field, GetParam().field);
    EXPECT_NE(error->Reason.find(GetParam().place), std::string::npos) << "reason: " << error->Reason;
}

// Columns count from 1: in {"a": 1e999} the number starts at the 7th character, and after the line
// break and one space 1e400 starts at column 2. The cases with closed lists and objects check that
// the path drops what has ended: {"x": 1} is a[0], so the fault behind it is in a[1].
INSTANTIATE_TEST_SUITE_P(
    Table, DataReaderOverflow,
    ::testing::Values(Overflow{"TopLevel", R"({"a": 1e999})", "a", "line 1, column 7"},
                      Overflow{"InAList", R"({"a": [1, 2, -1e999]})", "a[2]", "line 1"},
                      Overflow{"AfterAClosedObject", "{\"a\": [{\"x\": 1}, {\"y\": [0,\n 1e400]}]}",
                               "a[1].y[1]", "line 2, column 2"},
                      Overflow{"AfterAClosedList", R"({"a": [[1], [2]], "b": 1e999})", "b", "line 1"},
                      Overflow{"RootList", "[0, 1e999]", "[1]", "column 5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataReader, ARefusalFromTheWalkCarriesItsFieldAndNothingElseIsKept) {
    int value = 0;
    const auto error =
        DataReader::ReadText(R"({"list": [{"n": 1}, {"n": -4}]})", "t.json", [&](const DataFields& root) {
            for (const DataFields& item : root.Objects("list")) {
                value = item.Int("n");
                // Item 0 passes with 1; item 1 is refused with -4. The loop passes just "n", so
                // the list[1] in the message comes from the item's own place.
                item.AtLeast("n", value, 0);
            }
        });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Message(), "t.json: list[1].n: must be at least 0 (is -4)");
}

}  // namespace
}  // namespace game

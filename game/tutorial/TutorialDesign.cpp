/*
 * Turns the "tutorial" section of the designer's data into a TutorialDesign. ReadTutorialDesign
 * takes the fields in order and hands nested objects to small readers, which look names up in the
 * tables below and check ranges. A bad value ends the reading through Refuse, which throws; the
 * code after a refusal relies on that. Fields read with a default keep the value TutorialDesign
 * declares when the data leaves them out.
 */
#include "game/tutorial/TutorialDesign.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "game/core/DataReader.h"
#include "game/core/DesignerSections.h"
#include "game/core/GameConstants.h"

namespace game {
namespace {

// The highest N in "businessN". It also bounds hidePanelsFrom, which may go one further, to 17: a
// start past the last nameable business.
constexpr int32_t kMaxBusinesses = 16;
// The 720 by 1280 screen widened by 300 on each side (720 + 300 = 1020, 1280 + 300 = 1580), so a
// flight may start and end out of sight.
constexpr float kMinX = -300.0f, kMaxX = 1020.0f;
constexpr float kMinY = -300.0f, kMaxY = 1580.0f;

// The part after the dot in "businessN.part". Matching is exact, case included.
constexpr std::pair<std::string_view, TutorialControl> kBusinessParts[] = {
    {"buy", TutorialControl::Buy},
    {"collect", TutorialControl::Collect},
    {"collectOnBuilding", TutorialControl::CollectOnBuilding},
    {"upgrade", TutorialControl::Upgrade},
    {"manager", TutorialControl::Manager},
    {"hire", TutorialControl::Hire},
};
// Names that stand alone, without a business; their target carries business 0.
constexpr std::pair<std::string_view, TutorialControl> kScreenControls[] = {
    {"managersButton", TutorialControl::ManagersButton},
    {"upgradesButton", TutorialControl::UpgradesButton},
    {"moneyTree", TutorialControl::MoneyTree},
};
// The names in the data must match these letter for letter, unusual spellings included. A new
// operation needs an entry here as well as in the enum, or the data cannot name it.
constexpr std::pair<std::string_view, TutorialCall> kCalls[] = {
    {"ShowBuyBussinessArrow", TutorialCall::ShowBuyBussinessArrow},
    {"ShowcollectRevenueArrow", TutorialCall::ShowcollectRevenueArrow},
    {"ShowunlockManger", TutorialCall::ShowunlockManger},
    {"OpenMangerArrow", TutorialCall::OpenMangerArrow},
    {"ShowupgradeBussinessArrow", TutorialCall::ShowupgradeBussinessArrow},
    {"ShowManyTreeTutorial", TutorialCall::ShowManyTreeTutorial},
    {"ShowSecondBusinessTutorial", TutorialCall::ShowSecondBusinessTutorial},
    {"ShowSecondBusinessArrow", TutorialCall::ShowSecondBusinessArrow},
    {"ShowSecondBusinessCollectArrow", TutorialCall::ShowSecondBusinessCollectArrow},
    {"ShowSecondUnlockManager", TutorialCall::ShowSecondUnlockManager},
    {"EnableRandomAwardTutorial", TutorialCall::EnableRandomAwardTutorial},
};

// A key counts as known when either of the two lists in GameConstants holds it, so a new hint text
// has to be listed there first.
bool KnownTextKey(std::string_view key) {
    const auto& a = GameConstants::LocalisationKeys;
    const auto& b = GameConstants::OwnLocalisationKeys;
    return std::find(a.begin(), a.end(), key) != a.end() || std::find(b.begin(), b.end(), key) != b.end();
}

TutorialTarget ReadControl(const DataFields& f, std::string_view name) {
    const std::string text = f.Text(name);
    const std::optional<TutorialTarget> target = ParseTutorialControl(text);
    if (!target)
        f.Refuse(name,
                 fmt::format("must name a control: \"businessN.buy\", \".collect\", \".collectOnBuilding\", "
                             "\".upgrade\", \".manager\", \".hire\" (N from 1 to {}), \"managersButton\", "
                             "\"upgradesButton\" or \"moneyTree\" (is \"{}\")",
                             kMaxBusinesses, text));
    // Reached with a value only because Refuse throws; if it returned, this would read an empty
    // optional.
    return *target;
}

engine::Vec2 ReadPoint(const DataFields& f) {
    f.OnlyThese({"x", "y"});
    const float x = f.Float("x"), y = f.Float("y");
    if (x < kMinX || x > kMaxX) f.Refuse("x", fmt::format("must be from {} to {} (is {})", kMinX, kMaxX, x));
    if (y < kMinY || y > kMaxY) f.Refuse("y", fmt::format("must be from {} to {} (is {})", kMinY, kMaxY, y));
    return {x, y};
}

// The count is checked after the points are read, so a bad point is reported before a wrong number
// of them.
std::vector<engine::Vec2> ReadTwoPoints(const DataFields& f, std::string_view name) {
    std::vector<engine::Vec2> out;
    for (const DataFields& p : f.Objects(name)) out.push_back(ReadPoint(p));
    if (out.size() != 2)
        f.Refuse(name,
                 fmt::format("must hold 2 points (where a flight starts and ends), has {}", out.size()));
    return out;
}

BirdPicture ReadPicture(const DataFields& f) {
    f.OnlyThese({"Picture", "width", "height"});
    BirdPicture p;
    p.Picture = f.PictureName("Picture");
    if (p.Picture.empty()) f.Refuse("Picture", "must name the bird's picture");
    // A size left out comes from a fresh BirdPicture, not from the bee or second bird that
    // TutorialDesign declares: naming only a picture for the bee does not keep its 88 by 88. The
    // loop below checks defaults and given sizes alike.
    p.Size = {f.Float("width", p.Size.x), f.Float("height", p.Size.y)};
    for (auto [field, v] : {std::pair{"width", p.Size.x}, std::pair{"height", p.Size.y}})
        if (v < 24.0f || v > 256.0f) f.Refuse(field, fmt::format("must be from 24 to 256 (is {})", v));
    return p;
}

TutorialHintDesign ReadHint(const DataFields& f, std::string_view field) {
    f.OnlyThese({"control", "key", "side"});
    TutorialHintDesign h;
    // The hint remembers which field it was read for; TutorialDesign::Hint finds it by this name.
    h.field = std::string(field);
    h.target = ReadControl(f, "control");
    h.key = f.Text("key");
    // The length is tested first, so an overlong text is refused without searching the lists.
    if (h.key.size() > 64 || !KnownTextKey(h.key))
        f.Refuse("key", fmt::format("must be a text key of the language files (is \"{}\")", h.key));
    const std::string side = f.Text("side");
    if (side == "above")
        h.side = HintSide::Above;
    else if (side == "below")
        h.side = HintSide::Below;
    else
        f.Refuse("side", fmt::format("must be \"above\" or \"below\" (is \"{}\")", side));
    return h;
}

TutorialCallDesign ReadCall(const DataFields& f) {
    f.OnlyThese({"call", "flag"});
    const std::string name = f.Text("call");
    const std::optional<TutorialCall> call = ParseTutorialCall(name);
    if (!call) f.Refuse("call", fmt::format("must name one of the tutorial's operations (is \"{}\")", name));
    TutorialCallDesign c{*call, false};
    // The flag is demanded where the operation uses it and refused where it does not, so a binding
    // cannot carry a flag that has no effect.
    if (TutorialCallTakesFlag(*call)) {
        if (!f.Has("flag")) f.Refuse("flag", fmt::format("must be given: {} shows or hides its hint", name));
        c.flag = f.Bool("flag", false);
    } else if (f.Has("flag")) {
        f.Refuse("flag", fmt::format("must not be given: {} takes none", name));
    }
    return c;
}

TutorialBinding ReadBinding(const DataFields& f) {
    f.OnlyThese({"control", "calls"});
    TutorialBinding b;
    b.control = ReadControl(f, "control");
    // The calls keep the order of the data, which is the order they are made in on a click.
    for (const DataFields& c : f.Objects("calls")) b.calls.push_back(ReadCall(c));
    if (b.calls.empty() || b.calls.size() > TutorialDesign::kMaxCallsPerBinding)
        f.Refuse("calls", fmt::format("must hold from 1 to {} calls, has {}",
                                      TutorialDesign::kMaxCallsPerBinding, b.calls.size()));
    return b;
}

}  // namespace

// The pointer leads into hints, so it holds only while that vector is unchanged. An unknown field
// gives null.
const TutorialHintDesign* TutorialDesign::Hint(std::string_view field) const {
    for (const auto& h : hints)
        if (h.field == field) return &h;
    return nullptr;
}

// Tries the stand-alone names first, then splits "businessN.part". For "business12.collect" the
// prefix takes 8 characters, the dot is at index 10, the number is "12" and the part "collect",
// which gives {Collect, 12}. A name that does not fit gives an empty result, and the caller
// decides whether that is an error.
std::optional<TutorialTarget> ParseTutorialControl(std::string_view name) {
    for (const auto& [n, c] : kScreenControls)
        if (name == n) return TutorialTarget{c, 0};
    constexpr std::string_view kPrefix = "business";
    if (!name.starts_with(kPrefix)) return std::nullopt;
    const size_t dot = name.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    // The prefix holds no dot, so the dot lies at index 8 or later and the subtraction cannot
    // wrap. "business.buy" gives an empty number, refused below.
    const std::string_view number = name.substr(kPrefix.size(), dot - kPrefix.size());
    int32_t n = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
    // The whole text must be digits of a number that fits: "2x" stops early and an overlong number
    // sets ec. A leading zero is refused, so "business02.buy" is not a second spelling of
    // "business2.buy". A minus sign parses, but the range check below turns it away.
    if (ec != std::errc{} || end != number.data() + number.size() || number.empty() || number[0] == '0')
        return std::nullopt;
    if (n < 1 || n > kMaxBusinesses) return std::nullopt;
    const std::string_view part = name.substr(dot + 1);
    for (const auto& [p, c] : kBusinessParts)
        if (part == p) return TutorialTarget{c, n};
    return std::nullopt;
}

std::optional<TutorialCall> ParseTutorialCall(std::string_view name) {
    for (const auto& [n, c] : kCalls)
        if (name == n) return c;
    return std::nullopt;
}

// Only the operations without a flag are listed. A new one counts as taking a flag until it is
// added here, and ReadCall then demands the flag in the data.
bool TutorialCallTakesFlag(TutorialCall call) {
    switch (call) {
        case TutorialCall::OpenMangerArrow:
        case TutorialCall::ShowManyTreeTutorial:
        case TutorialCall::ShowSecondBusinessTutorial:
        case TutorialCall::EnableRandomAwardTutorial:
            return false;
        default:
            return true;
    }
}

TutorialDesign ReadTutorialDesign(const DataFields& f) {
    f.OnlyThese({"maxRepeatCount", "collectCount", "hidePanelsFrom", "managerSelectButton", "upgradeButton",
                 "firstBusinessCollectButton", "hints", "bindings", "birdDelay", "birdSpeed", "spawnPointsL",
                 "spawnPointsR", "bee", "secondBird"});
    TutorialDesign d;
    d.maxRepeatCount = f.Int("maxRepeatCount");
    if (d.maxRepeatCount < 1 || d.maxRepeatCount > 20)
        f.Refuse("maxRepeatCount", fmt::format("must be from 1 to 20 collects (is {})", d.maxRepeatCount));
    d.collectCount = f.Int("collectCount", d.collectCount);
    // Needs maxRepeatCount already read and checked. With 3 collects the count may start at 0, 1
    // or 2; starting at 3 would leave no collect to make.
    if (d.collectCount < 0 || d.collectCount >= d.maxRepeatCount)
        f.Refuse("collectCount", fmt::format("must be from 0 to maxRepeatCount - 1 ({}) (is {})",
                                             d.maxRepeatCount - 1, d.collectCount));
    d.hidePanelsFrom = f.Int("hidePanelsFrom", d.hidePanelsFrom);
    // At least 2, so the first business keeps its purchase panel: the tutorial begins with buying
    // it.
    if (d.hidePanelsFrom < 2 || d.hidePanelsFrom > kMaxBusinesses + 1)
        f.Refuse("hidePanelsFrom",
                 fmt::format("must be from 2 to {} (is {})", kMaxBusinesses + 1, d.hidePanelsFrom));
    d.managerSelectButton = ReadControl(f, "managerSelectButton");
    d.upgradeButton = ReadControl(f, "upgradeButton");
    d.firstBusinessCollectButton = ReadControl(f, "firstBusinessCollectButton");
    const DataFields hints = f.Object("hints");
    hints.OnlyThese(std::span<const std::string_view>(TutorialDesign::kHintFields));
    // Walks the fixed list and not the data, so hints ends up with one entry per field in the
    // order of kHintFields, however the data orders them.
    for (std::string_view field : TutorialDesign::kHintFields)
        d.hints.push_back(ReadHint(hints.Object(field), field));
    for (const DataFields& b : f.Objects("bindings")) d.bindings.push_back(ReadBinding(b));
    if (d.bindings.size() > TutorialDesign::kMaxBindings)
        f.Refuse("bindings", fmt::format("must hold at most {} bindings, has {}",
                                         TutorialDesign::kMaxBindings, d.bindings.size()));
    d.birdDelay = f.Float("birdDelay", d.birdDelay);
    if (d.birdDelay < 0.0f || d.birdDelay > 600.0f)
        f.Refuse("birdDelay", fmt::format("must be from 0 to 600 seconds (is {})", d.birdDelay));
    d.birdSpeed = f.Int("birdSpeed", d.birdSpeed);
    if (d.birdSpeed < 1 || d.birdSpeed > 60)
        f.Refuse("birdSpeed", fmt::format("must be from 1 to 60 seconds (is {})", d.birdSpeed));
    // The points and pictures are optional as a whole: when one is absent, the declared default
    // stays untouched.
    if (f.Has("spawnPointsL")) d.spawnPointsL = ReadTwoPoints(f, "spawnPointsL");
    if (f.Has("spawnPointsR")) d.spawnPointsR = ReadTwoPoints(f, "spawnPointsR");
    if (f.Has("bee")) d.bee = ReadPicture(f.Object("bee"));
    if (f.Has("secondBird")) d.secondBird = ReadPicture(f.Object("secondBird"));
    return d;
}

void RegisterTutorialDesign() {
    // Only hands the reader over under the section's name; no data is read at this point.
    RegisterDesignerSection("tutorial", &ReadTutorialDesign);
}

}  // namespace game

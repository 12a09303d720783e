#pragma once
// The designer's values of the tutorial (the "tutorial" section of data/scene.json): how many
// collects lead to the manager lesson, where each hint points and which text it reads, which
// control calls which of the tutorial's operations, and the bird lesson's bee and second bird.
// Every field is range-checked; a hint or a binding that names an unknown control, operation or
// text key is refused.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "game/creatures/BirdDesign.h"

namespace game {

class DataFields;

// A control of the main screen that the tutorial points at or listens to.
enum class TutorialControl {
    Buy,                // a locked business's buy control (its first store)
    Collect,            // the collect button on a business's progress bar
    CollectOnBuilding,  // a business's picture, the second collect control
    Upgrade,            // one more store of a bought business
    Manager,            // a business's manager badge
    Hire,               // the manager row's buy button in the managers panel
    ManagersButton,     // the bottom bar's
    UpgradesButton,
    MoneyTree,
};

struct TutorialTarget {
    TutorialControl control = TutorialControl::Buy;
    int32_t business = 0;  // 1-based position in the column, for the controls of a business

    bool operator==(const TutorialTarget&) const = default;
};

// The tutorial's public operations that a control may call.
enum class TutorialCall {
    ShowBuyBussinessArrow,
    ShowcollectRevenueArrow,
    ShowunlockManger,
    OpenMangerArrow,
    ShowupgradeBussinessArrow,
    ShowManyTreeTutorial,
    ShowSecondBusinessTutorial,
    ShowSecondBusinessArrow,
    ShowSecondBusinessCollectArrow,
    ShowSecondUnlockManager,
    EnableRandomAwardTutorial,
};

struct TutorialCallDesign {
    TutorialCall call = TutorialCall::ShowBuyBussinessArrow;
    bool flag = false;  // for the operations that take one
};

// On a click of `control`, the calls in order.
struct TutorialBinding {
    TutorialTarget control;
    std::vector<TutorialCallDesign> calls;
};

// Where the hint stands against its control: the arrow points from there at it.
enum class HintSide { Above, Below };

struct TutorialHintDesign {
    std::string field;  // the tutorial's field: "buyBussinessArrow"
    TutorialTarget target;
    std::string key;  // its text
    HintSide side = HintSide::Above;
};

struct TutorialDesign {
    // The fields of the tutorial that hold its hints, in the order the reader wants them.
    static constexpr std::string_view kHintFields[] = {"buyBussinessArrow",
                                                       "collectRevenueArrow",
                                                       "upgradeBussinessArrow",
                                                       "unlockManger",
                                                       "moneyTreeArrow",
                                                       "collectRevenueOnBuilding",
                                                       "secondBusinessBuyArrow",
                                                       "secondBusinessCollectArrow",
                                                       "secondBusinessManagerArrow"};
    static constexpr size_t kMaxCallsPerBinding = 4;
    static constexpr size_t kMaxBindings = 32;

    int32_t maxRepeatCount = 3;
    int32_t collectCount = 0;  // where the count starts at each start-up
    // The businesses whose purchase panels hide while the first tutorial runs: the 1-based
    // positions from this one to the end of the column.
    int32_t hidePanelsFrom = 2;
    std::vector<TutorialHintDesign> hints;  // one per entry of kHintFields, in that order
    // The controls the first tutorial locks and unlocks.
    TutorialTarget managerSelectButton{TutorialControl::ManagersButton, 0};
    TutorialTarget upgradeButton{TutorialControl::Upgrade, 1};
    TutorialTarget firstBusinessCollectButton{TutorialControl::Collect, 1};
    std::vector<TutorialBinding> bindings;

    // The bird lesson.
    float birdDelay = 3.0f;  // game seconds from its start to the bee's holder
    int32_t birdSpeed = 3;   // whole seconds of each flight
    std::vector<engine::Vec2> spawnPointsL{{-70.0f, 520.0f}, {200.0f, 560.0f}};
    std::vector<engine::Vec2> spawnPointsR{{790.0f, 420.0f}, {-90.0f, 360.0f}};
    BirdPicture bee{"art/creatures/bee", {88.0f, 88.0f}};
    BirdPicture secondBird{"art/creatures/bird_b", {96.0f, 96.0f}};

    const TutorialHintDesign* Hint(std::string_view field) const;
};

// "business2.collect", "managersButton": the control a name stands for, if any.
std::optional<TutorialTarget> ParseTutorialControl(std::string_view name);
std::optional<TutorialCall> ParseTutorialCall(std::string_view name);
// Whether the operation takes a flag.
bool TutorialCallTakesFlag(TutorialCall call);

// Reads the "tutorial" object; throws DataRefusal naming the field.
TutorialDesign ReadTutorialDesign(const DataFields& f);
// Registers the reader with the designer data; the scene does it before it reads the file.
void RegisterTutorialDesign();

}  // namespace game

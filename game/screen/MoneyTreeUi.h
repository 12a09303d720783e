#pragma once
// The money tree's taps and label. A press starts a streak, every tap pays, and a tap during a
// streak pays one more than the one before and shakes the tree, with falling cash; 1.5 s after
// a release with no press since, the streak ends. Between streaks the tree sways.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Text.h"

namespace game {

class MoneyTreeHandler;

class MoneyTreeUi : public engine::Component {
public:
    static constexpr float kStreakEndSeconds = 1.5f;  // real time after a release
    static constexpr float kLabelResetSeconds = 0.8f;
    static constexpr float kCashSeconds = 1.2f;  // real time
    static constexpr std::string_view kIdleClip = "MoneyTree1IdleAnimation";
    static constexpr std::string_view kShakeClip = "MoneyTreeShakeAnimation";
    // The label between streaks, in the current language.
    static std::string TapToEarn();

    engine::Ref<engine::Text> _profitText;
    engine::Ref<engine::GameObject> _profitBarImage;
    engine::Ref<MoneyTreeHandler> _moneyTreeHandler;
    double profitAmount = 0.0;
    bool buttonClicked = false;  // a streak is running
    bool buttonState = false;    // the tree is held down
    engine::Ref<engine::GameObject> cashAnimation;
    engine::Ref<engine::Animation> _treeAnimation;
    float tapCounter = 0.0f;
    int tapRewardCounter = 0;

    // The picture that sways and shakes (turned about its centre), and how far it turns.
    engine::Ref<engine::GameObject> treePicture;
    float swayDegrees = 2.5f;
    float shakeDegrees = 8.0f;

    // The tap achievements' check of every row: true when one of them unlocked.
    std::function<bool()> AvailableTapAchievements;

    // The stored count of every money-tree tap ever made.
    int tapCounterForReward();
    void setTapCounterForReward(int value);

    // Bound to the tree's press (true) and release (false).
    void ButtonClicked(bool flag);
    // Bound to the tree's click.
    void ProfitButtonClicked();
    void UpdateUI();

    // Where the tree's picture turns to for the clip playing, in degrees.
    static float TreeTurn(std::string_view clip, float clipTime, float clipLength, float swayDegrees,
                          float shakeDegrees);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void GetProfit();
    void CountTap();
    void AddToTotalCash(double amount);
    engine::Routine DelayToResetButtonClicked();
    engine::Routine DisableCashAnimation();
    void ShowCash();
    void ShowTapToEarn();

    engine::ScopedConnection _balanceChanged;
    std::vector<engine::Vec2> _cashStart;  // where each falling note starts
    double _cashShownAt = 0.0;
    int _presses = 0;
    float _idleLength = 0.0f;
    float _shakeLength = 0.0f;
};

}  // namespace game

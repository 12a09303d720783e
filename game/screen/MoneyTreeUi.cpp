#include "game/screen/MoneyTreeUi.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/audio/SoundCues.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/locale/EnglishTexts.h"
#include "game/screen/GameUI.h"
#include "game/screen/MoneyTreeHandler.h"

namespace game {

std::string MoneyTreeUi::TapToEarn() {
    return LocalisedText(GameConstants::MONEYTREE_TAPTOEARN);
}
namespace {

constexpr float kShakeWobbles = 3.0f;  // swings in one shake
constexpr float kCashFall = 90.0f;     // design pixels a note falls over its time
constexpr float kCashSpread = 26.0f;   // and drifts sideways

}  // namespace

// The preference is the source and the field only mirrors it, so reading also refreshes
// tapRewardCounter. A damaged value is not rewritten here: the next CountTap stores 1 over it.
int MoneyTreeUi::tapCounterForReward() {
    const int stored =
        engine::PlayerPrefs::GetInt(Prefs::tapCounterForReward.key, Prefs::tapCounterForReward.absent);
    // No run of the game stores a negative count: the preference was damaged.
    if (stored < 0) {
        engine::Debug::LogWarning("Money tree: the stored tap count {} is below 0; counting from 0", stored);
        tapRewardCounter = 0;
    } else {
        tapRewardCounter = stored;
    }
    return tapRewardCounter;
}

void MoneyTreeUi::setTapCounterForReward(int value) {
    tapRewardCounter = value;
    engine::PlayerPrefs::SetInt(Prefs::tapCounterForReward.key, value);
}

void MoneyTreeUi::CountTap() {
    const int taps = tapCounterForReward();
    // The count stops at its top rather than wrapping round to a negative one.
    setTapCounterForReward(taps < std::numeric_limits<int>::max() ? taps + 1 : taps);
}

// The notes' places are recorded here, before LateUpdate moves them, because each later position
// is worked out from its start. The clip lengths are kept for TreeTurn.
void MoneyTreeUi::Start() {
    _moneyTreeHandler = GetComponent<MoneyTreeHandler>();
    if (engine::GameObject* cash = cashAnimation.Get()) {
        for (size_t i = 0; i < cash->childCount(); ++i)
            _cashStart.push_back(cash->GetChild(i)->transform.localPosition);
    }
    if (engine::Animation* anim = _treeAnimation.Get()) {
        _idleLength = anim->ClipLength(kIdleClip);
        _shakeLength = anim->ClipLength(kShakeClip);
        anim->Play(kIdleClip);
    }
    UpdateUI();
}

void MoneyTreeUi::OnEnable() {
    _balanceChanged = GameHandler::OnUpdateBalance.Connect([this] { UpdateUI(); });
}

void MoneyTreeUi::OnDisable() {
    _balanceChanged.Disconnect();
}

void MoneyTreeUi::ButtonClicked(bool flag) {
    buttonState = flag;
    if (flag) {
        buttonClicked = true;
        ++_presses;
    } else {
        StartCoroutine(DelayToResetButtonClicked());
    }
}

// Every release checks on its own. The streak ends only after a real pause: a press since this
// release means the player kept tapping, even when the check falls between two taps.
engine::Routine MoneyTreeUi::DelayToResetButtonClicked() {
    const int pressesAtRelease = _presses;
    co_await engine::WaitRealtime(kStreakEndSeconds);
    if (buttonState || _presses != pressesAtRelease) co_return;
    buttonClicked = false;
    if (MoneyTreeHandler* handler = _moneyTreeHandler.Get()) handler->MoneyTreeInfo->_profitPower = 1.0f;
    if (engine::Animation* anim = _treeAnimation.Get()) anim->Play(kIdleClip);
    // The label says the streak is over now, not after some later balance changes.
    ShowTapToEarn();
}

void MoneyTreeUi::ShowTapToEarn() {
    if (engine::Text* text = _profitText.Get()) text->SetText(TapToEarn());
    if (engine::GameObject* bar = _profitBarImage.Get()) bar->SetActive(true);
    tapCounter = 0.0f;
}

// The tap is counted before the achievements are checked, so a check that reads the stored count
// already includes it.
void MoneyTreeUi::ProfitButtonClicked() {
    GetProfit();
    CountTap();
    if (AvailableTapAchievements && AvailableTapAchievements()) {
        if (GameUI* screen = GameUI::instance) screen->AchievementUnlocked();
    }
}

void MoneyTreeUi::GetProfit() {
    MoneyTreeHandler* handler = _moneyTreeHandler.Get();
    if (!handler) handler = GetComponent<MoneyTreeHandler>();  // a tap before the first frame
    if (!handler) return;
    MoneyTreeModel& tree = *handler->MoneyTreeInfo;
    const float payout = tree._profitPower + static_cast<float>(tree._landNumber + 13);
    profitAmount = static_cast<double>(payout);
    AddToTotalCash(profitAmount);
    if (buttonClicked) {
        tree._profitPower += 1.0f;
        SoundCues::Play(SoundCue::MoneyTreeFX);
        if (engine::Animation* anim = _treeAnimation.Get()) anim->Play(kShakeClip);
        ShowCash();
    }
    if (GameUI* screen = GameUI::instance) screen->AddCollectedAmount(profitAmount);
}

void MoneyTreeUi::AddToTotalCash(double amount) {
    if (GameHandler* ledger = GameHandler::instance) ledger->AddToBalance(amount);
}

void MoneyTreeUi::ShowCash() {
    engine::GameObject* cash = cashAnimation.Get();
    if (!cash) return;
    cash->SetActive(true);
    _cashShownAt = engine::Time::RealTime();
    // The notes fall again from the top with each streak tap; they go 1.2 s after the last.
    StopCoroutine("DisableCashAnimation");
    StartCoroutine(DisableCashAnimation(), "DisableCashAnimation");
}

// Waits in real time, the same clock LateUpdate uses for the fall, so the notes vanish as they
// reach the end of it.
engine::Routine MoneyTreeUi::DisableCashAnimation() {
    co_await engine::WaitRealtime(kCashSeconds);
    if (engine::GameObject* cash = cashAnimation.Get()) cash->SetActive(false);
}

void MoneyTreeUi::UpdateUI() {
    engine::Text* text = _profitText.Get();
    if (buttonClicked) {
        if (text) text->SetText(fmt::format("{}", profitAmount));
        if (engine::GameObject* bar = _profitBarImage.Get()) bar->SetActive(true);
        return;
    }
    if (tapCounter >= kLabelResetSeconds) {
        ShowTapToEarn();
    } else {
        tapCounter += engine::Time::DeltaTime();
    }
}

// Both curves start and end at 0 degrees, so one clip can follow the other without a jump. The
// shake fades as it goes: with 8 degrees, at t = 1/12 the sine is 1 and the turn 8 * 11/12, about
// 7.3. The sway makes one full swing per clip, with its peak at t = 0.25. An unknown clip or a
// length of 0 leaves the picture upright.
float MoneyTreeUi::TreeTurn(std::string_view clip, float clipTime, float clipLength, float swayDegrees,
                            float shakeDegrees) {
    if (clipLength <= 0.0f) return 0.0f;
    const float t = std::clamp(clipTime / clipLength, 0.0f, 1.0f);
    const float turn = 2.0f * std::numbers::pi_v<float>;
    if (clip == kShakeClip) return shakeDegrees * (1.0f - t) * std::sin(turn * kShakeWobbles * t);
    if (clip == kIdleClip) return swayDegrees * std::sin(turn * t);
    return 0.0f;
}

void MoneyTreeUi::LateUpdate() {
    engine::Animation* anim = _treeAnimation.Get();
    if (anim && !anim->isPlaying()) anim->Play(kIdleClip);  // back to swaying after a shake
    if (engine::GameObject* picture = treePicture.Get(); picture && anim) {
        const std::string& clip = anim->currentClip();
        // In quarter degrees: a slow sway changes the picture a few times a second, not every frame.
        const float length = clip == kShakeClip ? _shakeLength : _idleLength;  // looked up once
        const float turn = TreeTurn(clip, anim->time(), length, swayDegrees, shakeDegrees);
        // A turn of 1.13 degrees gives 4.52, rounds to 5 and becomes 1.25.
        const float stepped = std::round(turn * 4.0f) * 0.25f;
        if (picture->transform.localRotation != stepped) picture->transform.localRotation = stepped;
    }
    engine::GameObject* cash = cashAnimation.Get();
    if (!cash || !cash->activeSelf()) return;
    const float t =
        std::clamp(static_cast<float>(engine::Time::RealTime() - _cashShownAt) / kCashSeconds, 0.0f, 1.0f);
    // Children added after Start have no recorded place and are left where they are.
    for (size_t i = 0; i < cash->childCount() && i < _cashStart.size(); ++i) {
        const float side =
            (i % 2 == 0 ? 1.0f : -1.0f) * kCashSpread * std::sin(t * 3.0f + static_cast<float>(i));
        // Measured from the start place, not from the last frame, so a new _cashShownAt is enough
        // to restart the fall. The square makes it speed up: halfway through the time a note has
        // moved 22.5 of its 90 pixels.
        cash->GetChild(i)->transform.localPosition = _cashStart[i] + engine::Vec2{side, kCashFall * t * t};
    }
}

}  // namespace game

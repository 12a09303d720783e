/*
 * Runs one ad break at a time, from Present to a single call of the ended callback. Present checks
 * the lengths, picks a face and opens the card; Update advances the clock and Refresh draws it.
 * Completion, the close and skip controls and an outside disable all finish through End, where
 * _running decides that only the first of them reports.
 */
#include "game/services/AdBreakDialog.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Debug.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "game/ui/OpenStack.h"

namespace game {

namespace {
// A break's lengths come from the ad service: kept to what a player would sit through.
constexpr float kLongestBreak = 60.0f;
constexpr float kBobSeconds = 1.6f;
constexpr float kBobHeight = 12.0f;

// SetActive is called only on a real change, since Refresh comes through here every frame.
void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* g = o.Get(); g && g->activeSelf() != shown) g->SetActive(shown);
}
}  // namespace

AdBreakDialog::AdBreakDialog() {
    engine::Services::Refer<platform::AdBreakPresenter>(*this);
}

AdBreakDialog::~AdBreakDialog() {
    engine::Services::ResetIf<platform::AdBreakPresenter>(this);
}

// False means that the break was not taken, and the callback is then neither kept nor called.
bool AdBreakDialog::Present(const platform::AdBreak& ad, std::function<void(platform::AdBreakEnd)> ended) {
    OpenStack* stack = engine::Services::Get<OpenStack>();
    if (_running || !stack || IsDestroyRequested()) return false;
    _ad = ad;
    if (!std::isfinite(_ad.seconds) || _ad.seconds <= 0.0f || _ad.seconds > kLongestBreak) {
        engine::Debug::LogWarning(fmt::format("AdBreak: a break of {} s is shown for 5 s", ad.seconds));
        _ad.seconds = 5.0f;
    }
    if (!std::isfinite(_ad.skipAfter) || _ad.skipAfter < 0.0f) _ad.skipAfter = 0.0f;
    // The wait for the skip control cannot outlast the break: a skipAfter of 8 in a break of 5
    // seconds becomes 5.
    _ad.skipAfter = std::min(_ad.skipAfter, _ad.seconds);
    _ended = std::move(ended);
    _running = true;
    _earned = false;
    _elapsed = 0.0f;
    _sinceEarned = 0.0f;

    // The next face in turn.
    _face = nullptr;
    // With three faces and _nextFace at 2, the third shows and the turn goes back to 0. An empty
    // list skips the loop, so the modulo never meets a size of zero.
    for (size_t i = 0; i < faces.size(); ++i) {
        engine::GameObject* f = faces[i].Get();
        const bool chosen = f && i == _nextFace % faces.size();
        if (f) f->SetActive(chosen);
        if (chosen) _face = f;
    }
    if (!faces.empty()) _nextFace = (_nextFace + 1) % faces.size();
    // The resting place is read before any bobbing, and End puts the picture back there; otherwise
    // each break would start from where the last one stopped.
    if (engine::GameObject* f = _face.Get())
        if (engine::GameObject* p = f->Find("Picture")) _faceRest = p->transform.localPosition;

    const bool rewarded = _ad.kind == platform::AdBreak::Kind::RewardedVideo;
    Show(videoHeader, rewarded);
    Show(breakHeader, !rewarded);
    Show(rewardEarned, false);
    Refresh();
    // Over everything that is open, the exit dialog too.
    gameObject()->SetAsLastSibling();
    stack->OpenOnTop(gameObject());
    return true;
}

float AdBreakDialog::SecondsLeft() const {
    return _running ? std::max(0.0f, _ad.seconds - _elapsed) : 0.0f;
}

bool AdBreakDialog::Skippable() const {
    return _ad.kind == platform::AdBreak::Kind::Interstitial && _elapsed >= _ad.skipAfter;
}

bool AdBreakDialog::CanClose() const {
    if (!_running) return true;
    return _ad.kind == platform::AdBreak::Kind::RewardedVideo || Skippable();
}

// Once the reward is earned, closing during the "Reward earned" display still reports Completed.
void AdBreakDialog::CloseEarly() {
    if (!_running || _ad.kind != platform::AdBreak::Kind::RewardedVideo) return;
    End(_earned ? platform::AdBreakEnd::Completed : platform::AdBreakEnd::Closed, true);
}

void AdBreakDialog::Skip() {
    if (!_running || !Skippable()) return;
    End(platform::AdBreakEnd::Skipped, true);
}

void AdBreakDialog::Update() {
    if (!_running) return;
    const float dt = engine::Time::DeltaTime();
    // A rewarded video has a second phase after its end: the countdown stands still and only the
    // display time runs until End.
    if (_earned) {
        _sinceEarned += dt;
        if (_sinceEarned >= rewardShownFor) End(platform::AdBreakEnd::Completed, true);
        return;
    }
    _elapsed += dt;
    if (_elapsed >= _ad.seconds) {
        // Cut to the exact length, so the last refresh shows 0 seconds and a full bar even when a
        // frame overshoots.
        _elapsed = _ad.seconds;
        if (_ad.kind == platform::AdBreak::Kind::Interstitial) {
            End(platform::AdBreakEnd::Completed, true);
            return;
        }
        _earned = true;
        Show(rewardEarned, true);
    }
    Refresh();
}

void AdBreakDialog::Refresh() {
    const bool rewarded = _ad.kind == platform::AdBreak::Kind::RewardedVideo;
    // Rounds up, so 4.2 seconds left read as 5. The small subtraction keeps float noise from
    // adding a second: 3.00005 reads as 3, not 4.
    if (engine::Text* t = countdownText.Get())
        t->SetText(fmt::format("{}", static_cast<int>(std::ceil(SecondsLeft() - 1e-4f))));
    // Present has made sure that the length is above zero, so the division holds.
    if (engine::Image* fill = progressFill.Get())
        fill->fillAmount = std::clamp(_elapsed / _ad.seconds, 0.0f, 1.0f);
    Show(closeControl, rewarded);
    Show(skipControl, !rewarded && Skippable());
    // The face's picture bobs while the break runs.
    if (engine::GameObject* f = _face.Get()) {
        if (engine::GameObject* p = f->Find("Picture")) {
            // One full swing takes kBobSeconds: at 0.4 s the sine is 1 and y is 12 below its
            // resting value, at 1.2 s it is 12 above.
            const float phase =
                2.0f * std::numbers::pi_v<float> * std::fmod(_elapsed, kBobSeconds) / kBobSeconds;
            p->transform.localPosition = {_faceRest.x, _faceRest.y - kBobHeight * std::sin(phase)};
        }
    }
}

void AdBreakDialog::OnDisable() {
    // Closed by other means (the back key through the stack): a rewarded video not watched to
    // its end pays nothing; an interstitial ends as skipped.
    if (!_running) return;
    if (_ad.kind == platform::AdBreak::Kind::RewardedVideo) {
        // The card is already being hidden here, so End is told not to close it again.
        End(_earned ? platform::AdBreakEnd::Completed : platform::AdBreakEnd::Closed, false);
    } else {
        End(Skippable() ? platform::AdBreakEnd::Skipped : platform::AdBreakEnd::Closed, false);
    }
}

// The order matters. _running falls first, so an OnDisable caused by the hiding returns at once.
// The callback is moved out and called last, when the dialog is free again, so it may present
// another break without its own callback being overwritten.
void AdBreakDialog::End(platform::AdBreakEnd how, bool hide) {
    if (!_running) return;
    _running = false;
    auto ended = std::move(_ended);
    _ended = nullptr;
    if (engine::GameObject* f = _face.Get())
        if (engine::GameObject* p = f->Find("Picture")) p->transform.localPosition = _faceRest;
    if (hide) {
        if (OpenStack* stack = engine::Services::Get<OpenStack>()) {
            stack->CloseOpen(gameObject());
        } else {
            gameObject()->SetActive(false);
        }
    }
    if (ended) ended(how);
}

}  // namespace game

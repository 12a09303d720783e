/*
 * Show either jumps to a value or starts a count from _from to _to. Update advances _elapsed in
 * game time, Current turns it into an eased number and Put formats and writes that. The end of a
 * count and OnDisable both write _to itself, so a count cut short still leaves the exact value.
 */
#include "game/effects/TickUpText.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "game/core/MoneyFormat.h"

namespace game {

void TickUpText::Put(double value) {
    if (auto* text = gameObject()->GetComponent<engine::Text>())
        text->SetText(format ? format(value) : MoneyFormat::Default(value));
}

double TickUpText::Current() const {
    if (!_ticking || Duration <= 0.0f) return _to;
    const float t = static_cast<float>(_elapsed / Duration);
    return _from + (_to - _from) * engine::Eased(engine::Ease::OutCubic, t);
}

void TickUpText::Show(double value) {
    if (_ticking && value == _to) return;
    // The first value has nothing to count from, and an infinite or NaN end cannot be
    // interpolated, so these are shown at once.
    const bool up = _hasValue && value > _to && std::isfinite(value) && std::isfinite(_to);
    if (!Enabled || !up || !isActiveAndEnabled() || Duration <= 0.0f) {
        _ticking = false;
        _to = value;
        _hasValue = true;
        Put(value);
        return;
    }
    // Current has to be read before _to and _elapsed change: with 180 showing on the way from 100
    // to 200, a new 300 counts on from 180.
    _from = Current();
    _to = value;
    _elapsed = 0.0;
    _ticking = true;
}

void TickUpText::Update() {
    if (!_ticking) return;
    _elapsed += engine::Time::DeltaTime();
    if (_elapsed + 1e-6 >= Duration) {
        _ticking = false;
        Put(_to);
        return;
    }
    Put(Current());
}

void TickUpText::OnDisable() {
    if (!_ticking) return;
    _ticking = false;
    Put(_to);
}

}  // namespace game

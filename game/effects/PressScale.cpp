#include "game/effects/PressScale.h"

#include "engine/GameObject.h"
#include "engine/widgets/Button.h"

namespace game {

void PressScale::Awake() {
    auto* button = gameObject()->GetComponent<engine::Button>();
    _button = button;
    if (!button) return;
    _onPress = button->onPress.Connect([this] { Press(); });
    _onRelease = button->onRelease.Connect([this] { Release(); });
}

void PressScale::Press() {
    if (!isActiveAndEnabled()) return;
    _down = true;
    ScaleTo(Pressed, Down, engine::Ease::OutCubic);
}

void PressScale::Release() {
    if (!_down) return;
    _down = false;
    _shown = gameObject()->transform.localScale;
    ScaleTo(1.0f, Back, engine::Ease::OutCubic);
    // A click is tested against the object's rectangle right after the release: a press near
    // the edge of a shrunken button must still count.
    gameObject()->transform.localScale = rest();
    _keep = true;
}

void PressScale::LateUpdate() {
    // A button made non-interactable while held is let go without a release.
    const engine::Button* button = _button.Get();
    if (_down && (!button || !button->pressed())) Release();
    if (_keep) gameObject()->transform.localScale = _shown;
    _keep = false;
}

}  // namespace game

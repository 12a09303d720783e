/*
 * Tweens the alpha of the object's Image from 0 to the opacity it had when it was first faded.
 * OnDisable kills the tween and puts that opacity back, and the frame number it stores lets
 * OnEnable tell a swap within one frame from a real showing.
 */
#include "game/effects/FadeIn.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/widgets/Image.h"

namespace game {

void FadeIn::OnEnable() {
    auto* image = gameObject()->GetComponent<engine::Image>();
    engine::World* w = engine::World::Current();
    if (!image || !w || w->frameCount() == _hiddenAt) return;
    // The opacity is read once, before the alpha is first cleared, and reused for every later
    // fade; an alpha set on the image afterwards is overwritten by it.
    if (!_hasAlpha) {
        _alpha = image->color.a;
        _hasAlpha = true;
    }
    w->tweens().Kill(_tween);
    image->color.a = 0;
    // The callback holds a Ref instead of the raw pointer, so a step that finds the image gone
    // does nothing.
    engine::Ref<engine::Image> ref(image);
    _tween = w->tweens().Value(this, 0.0f, static_cast<float>(_alpha), Duration, engine::Ease::OutCubic,
                               [ref](float a) {
                                   if (engine::Image* i = ref.Get())
                                       i->color.a = static_cast<uint8_t>(std::lround(a));
                               });
}

void FadeIn::OnDisable() {
    if (engine::World* w = engine::World::Current()) {
        w->tweens().Kill(_tween);
        _hiddenAt = w->frameCount();
    }
    _tween = {};
    if (auto* image = gameObject()->GetComponent<engine::Image>(); image && _hasAlpha)
        image->color.a = _alpha;
}

}  // namespace game

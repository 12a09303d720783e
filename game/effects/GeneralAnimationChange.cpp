/*
 * Both entry points fetch the Animation afresh from the object, and without one they log a warning
 * and do nothing else.
 */
#include "game/effects/GeneralAnimationChange.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/widgets/Animation.h"

namespace game {

void GeneralAnimationChange::OnEnable() {
    auto* anim = GetComponent<engine::Animation>();
    if (!anim) {
        engine::Debug::LogWarning("'{}' has no animation to play", gameObject()->name());
        return;
    }
    anim->Play();
}

void GeneralAnimationChange::PoppingUp() {
    auto* anim = GetComponent<engine::Animation>();
    if (!anim) {
        engine::Debug::LogWarning("'{}' has no animation to pop up with", gameObject()->name());
        return;
    }
    // Whatever plays is stopped first, so a request made during the default clip or an earlier pop
    // does not run into it.
    anim->Stop();
    anim->Play(kPopingUp);
}

}  // namespace game

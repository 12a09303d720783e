/*
 * OnEnable warns if the named clip is absent, then starts a coroutine that waits for Length and
 * hides the object.
 */
#include "game/effects/DeactivateAfterAnimation.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/widgets/Animation.h"

namespace game {

// Falls back to fallbackLength when the component or the clip is absent, so the object gets hidden
// in that case too.
float DeactivateAfterAnimation::Length() const {
    const engine::Animation* anim = GetComponent<engine::Animation>();
    if (anim && anim->HasClip(animationclip)) return anim->ClipLength(animationclip);
    return fallbackLength;
}

void DeactivateAfterAnimation::OnEnable() {
    const engine::Animation* anim = GetComponent<engine::Animation>();
    if (!anim || !anim->HasClip(animationclip)) {
        engine::Debug::LogWarning("DeactivateAfterAnimation on {}: no clip \"{}\"; hiding after {} s",
                                  gameObject()->name(), animationclip, fallbackLength);
    }
    StartCoroutine(DeactivateLater(), "DeactivateLater");
}

engine::Routine DeactivateAfterAnimation::DeactivateLater() {
    // Length is read once, as the wait begins, and counts in real time.
    co_await engine::WaitRealtime(Length());
    gameObject()->SetActive(false);
}

}  // namespace game

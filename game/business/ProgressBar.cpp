/*
 * Copies the cycle's fraction into both bar fills at each fixed step and plays the cash splash
 * after a collected cycle. Start finds the child particle systems and launches CashSplash, which
 * restarts itself after each splash; `_cycleComplete` is its only trigger.
 */
#include "game/business/ProgressBar.h"

namespace game {

void ProgressBar::Start() {
    _progress = 0.0f;
    if (engine::ParticleSystem* cash = _animationCash.Get()) {
        engine::GameObject* o = cash->gameObject();
        for (size_t i = 0; i < _childCash.size() && i < o->childCount(); ++i)
            _childCash[i] = o->GetChild(i)->GetComponent<engine::ParticleSystem>();
    }
    StartCoroutine(CashSplash(), "CashSplash");
}

void ProgressBar::FixedUpdate() {
    for (engine::Image* fill : {_smallPanelContent.Get(), _bigPanelContent.Get()}) {
        if (fill && fill->fillAmount != _progress) fill->fillAmount = _progress;
    }
}

void ProgressBar::SetEmission(bool on) {
    if (engine::ParticleSystem* cash = _animationCash.Get()) cash->emissionEnabled = on;
    for (const auto& child : _childCash) {
        if (engine::ParticleSystem* p = child.Get()) p->emissionEnabled = on;
    }
}

engine::Routine ProgressBar::CashSplash() {
    // However often cycles complete, a splash plays at most once every 2.5 s.
    co_await engine::Wait(kSplashPause);
    // A cycle collected during the pause is not lost: the flag stays set and the splash follows at
    // once.
    co_await engine::WaitUntil([this] { return _cycleComplete; });
    SetEmission(true);
    if (engine::Animation* anim = _nameAnim.Get()) {
        anim->gameObject()->SetActive(true);
        anim->Play("NameAnimation");
    }
    co_await engine::Wait(kSplashLength);
    SetEmission(false);
    // Cleared only after the splash, so cycles collected while it plays do not queue another.
    _cycleComplete = false;
    StartCoroutine(CashSplash(), "CashSplash");
}

}  // namespace game

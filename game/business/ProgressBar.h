#pragma once
// The cycle bar of a business panel: the fills of the small and the big layout, the collect
// controls shown near the end of a cycle, the animated fills of very fast businesses and the
// cash splash played when a cycle is collected.
#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ParticleSystem.h"

namespace game {

class ProgressBar : public engine::Component {
public:
    static constexpr float kSplashPause = 2.0f;
    static constexpr float kSplashLength = 0.5f;

    // The fraction of the cycle shown, 0..1; the fills follow at the next fixed step.
    float Progress() const { return _progress; }
    void SetProgress(float value) { _progress = value; }

    // Scene references.
    engine::Ref<engine::Image> _smallPanelContent;
    engine::Ref<engine::Image> _bigPanelContent;
    engine::Ref<engine::GameObject> _collectBtn;
    engine::Ref<engine::Button> _collectFence;
    engine::Ref<engine::GameObject> _smallAnimatedContent;
    engine::Ref<engine::GameObject> _bigAnimatedContent;
    // Its first two children carry two more particle systems.
    engine::Ref<engine::ParticleSystem> _animationCash;
    engine::Ref<engine::Animation> _nameAnim;

    // Set when a cycle is collected; the splash consumes it.
    bool _cycleComplete = false;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Routine CashSplash();
    void SetEmission(bool on);

    float _progress = 0.0f;
    std::array<engine::Ref<engine::ParticleSystem>, 2> _childCash;
};

}  // namespace game

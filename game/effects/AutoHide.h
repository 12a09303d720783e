#pragma once
// Hides its own object a while after it is shown (a notification that slides away).
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace game {

class AutoHide : public engine::Component {
public:
    float After = 3.0f;

protected:
    void OnEnable() override { StartCoroutine(HideLater(), "HideLater"); }

private:
    engine::Routine HideLater() {
        co_await engine::Wait(After);
        gameObject()->SetActive(false);
    }
};

}  // namespace game

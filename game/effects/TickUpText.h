#pragma once
// A number on screen that counts up to a higher value over a quarter second instead of
// jumping; a lower value is shown at once. Only the window of the desktop game counts up
// (it sets Enabled): a headless run shows every value exactly, at once. While it counts,
// the text is formatted at most once a frame; at rest, never.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/widgets/Text.h"

namespace game {

class TickUpText : public engine::Component {
public:
    static inline bool Enabled = false;

    float Duration = 0.25f;
    std::function<std::string(double)> format;

    // Shows `value` in the object's text, counting up to it when it is higher.
    void Show(double value);
    bool ticking() const { return _ticking; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    double Current() const;
    void Put(double value);

    double _from = 0.0, _to = 0.0;
    double _elapsed = 0.0;
    bool _ticking = false;
    bool _hasValue = false;
};

}  // namespace game

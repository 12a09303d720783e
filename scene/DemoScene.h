#pragma once
// A small scene that exercises the front-end until the game's own scene exists: a title
// bar, a tap counter with its button, a bar that fills in two seconds and starts again,
// and a scrolling list. Object paths used by tests: "Demo/CounterPanel/CounterText",
// "Demo/TapButton" (its label "Label"), "Demo/ProgressPanel/Track/Fill", "Demo/List".
#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
class World;
}  // namespace engine

namespace scene {

// The colours of the game's look.
namespace palette {
inline constexpr engine::Color kMeadow = engine::Color::Hex(0x5FA84F);
inline constexpr engine::Color kMeadowDark = engine::Color::Hex(0x3E7D3A);
inline constexpr engine::Color kMeadowLight = engine::Color::Hex(0xCFE8B8);
inline constexpr engine::Color kGrass = engine::Color::Hex(0xE2F0D2);
inline constexpr engine::Color kCream = engine::Color::Hex(0xFFF8E8);
inline constexpr engine::Color kCreamDeep = engine::Color::Hex(0xEFE0BE);
inline constexpr engine::Color kGold = engine::Color::Hex(0xE8B530);
inline constexpr engine::Color kGoldDark = engine::Color::Hex(0xB9811A);
inline constexpr engine::Color kViolet = engine::Color::Hex(0x8E5BD6);
inline constexpr engine::Color kInk = engine::Color::Hex(0x3B3A36);
inline constexpr engine::Color kWhite = engine::Color::Hex(0xFFFFFF);
}  // namespace palette

// Counts taps on its object's button; shows the count, and gives the button a new label and
// colour each time.
class DemoCounter : public engine::Component {
public:
    engine::Ref<engine::Text> counter;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Image> face;

    int count() const { return _count; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnTap();
    int _count = 0;
    engine::ScopedConnection _tap;
};

// Fills a bar over two seconds of fixed steps, then starts again; shows the time left.
class DemoProgressBar : public engine::Component {
public:
    static constexpr int kStepsPerRound = 100;  // 2 s of 0.02 s steps

    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Text> timeLeft;

    int rounds() const { return _rounds; }
    float fraction() const { return static_cast<float>(_steps) / kStepsPerRound; }

protected:
    void Start() override { Show(); }
    void FixedUpdate() override;
    void Update() override { Show(); }

private:
    void Show();
    int _steps = 0;
    int _rounds = 0;
    int _shownTenths = -1;
};

void BuildDemoScene(engine::World& world);

}  // namespace scene

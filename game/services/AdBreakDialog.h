#pragma once
// The ad break of the desktop: a full-window card about the game (a tip, a business, the money
// tree, one after the other) with a countdown. A rewarded video has a close control that ends it
// early without the reward and says "Reward earned" at its end; an interstitial's skip control
// shows after a few seconds. It lies over everything, the exit dialog too, and closes alone,
// never through the main screen's dialog close (which would ask for another interstitial).
//
// It counts in game time: the game's clock stops while the window is minimized, and a break
// must not run out while nobody sees it.
//
// It is the ad service's presenter, on engine::Services from its making to its end: the card
// is hidden until a break comes, so it cannot wait to wake before it registers.
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/ui/DialogPanel.h"
#include "platform/AdService.h"

namespace game {

class AdBreakDialog : public DialogPanel, public platform::AdBreakPresenter {
public:
    AdBreakDialog();
    ~AdBreakDialog() override;

    // Built by the scene. One face shows per break, in turn; its "Picture" child bobs.
    std::vector<engine::Ref<engine::GameObject>> faces;
    engine::Ref<engine::GameObject> videoHeader;   // "Reward video"
    engine::Ref<engine::GameObject> breakHeader;   // "Short break"
    engine::Ref<engine::Text> countdownText;       // whole seconds left
    engine::Ref<engine::Image> progressFill;       // how much has run
    engine::Ref<engine::GameObject> closeControl;  // a rewarded video's: ends it early
    engine::Ref<engine::GameObject> skipControl;   // an interstitial's, after its wait
    engine::Ref<engine::GameObject> rewardEarned;  // a rewarded video's end
    float rewardShownFor = 1.2f;                   // seconds "Reward earned" shows before it closes

    bool Present(const platform::AdBreak& ad, std::function<void(platform::AdBreakEnd)> ended) override;

    // The controls: the close control of a rewarded video, the skip control of an interstitial.
    void CloseEarly();
    void Skip();

    bool Showing() const { return _running; }
    float SecondsLeft() const;
    const platform::AdBreak& Current() const { return _ad; }

    bool OpenedByState() const override { return false; }
    // The back key ends a rewarded video at once (no reward), an interstitial once it may be skipped.
    bool CanClose() const override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool Skippable() const;
    void Refresh();
    // Ends the break once: hides the card (unless it is already going) and tells the service.
    void End(platform::AdBreakEnd how, bool hide);
    platform::AdBreak _ad;
    std::function<void(platform::AdBreakEnd)> _ended;
    bool _running = false;
    bool _earned = false;
    float _elapsed = 0.0f;
    float _sinceEarned = 0.0f;
    size_t _nextFace = 0;
    engine::Ref<engine::GameObject> _face;
    engine::Vec2 _faceRest{};
};

}  // namespace game

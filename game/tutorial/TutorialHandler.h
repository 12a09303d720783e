#pragma once
// The guided first minutes of a new player. Hints (an arrow with a short text, pointing at a
// control) show and hide as the player buys the first business, collects it a few times, hires
// its manager and buys one more store, meets the money tree, then opens the second business and
// hires its manager; at the end the bird lesson starts. While the first of these runs, the
// manager and upgrade buttons take no taps and the other businesses' purchase panels are
// hidden. Progress lives in the preference store, one flag per step, so a finished step never
// comes back; a start in the middle takes up the step it stopped at, or skips it when the save
// shows it done. The scene's controls call the public operations (which control calls which is
// designer data); a check each frame against the balance starts the steps that wait for cash.
// No hint shows while anything is open over the main screen: the hints' layer waits for it.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class TutorialHandler : public engine::Component {
public:
    // How long each show waits (real seconds) before its hint appears.
    static constexpr float kBuyHintSeconds = 1.0f;
    static constexpr float kCollectHintSeconds = 3.0f;
    static constexpr float kManagerHintSeconds = 2.0f;
    static constexpr float kUpgradeHintSeconds = 1.2f;
    static constexpr float kMoneyTreeArrowSeconds = 4.0f;  // how long the tree's arrow stays
    static constexpr float kSecondBuyHintSeconds = 0.3f;
    static constexpr float kSecondCollectHintSeconds = 5.0f;
    static constexpr float kSecondManagerHintSeconds = 1.0f;
    static constexpr double kUpgradeBalance = 35.0;
    static constexpr double kSecondBusinessBalance = 133.0;

    engine::Ref<engine::GameObject> buyBussinessArrow;
    engine::Ref<engine::GameObject> collectRevenueArrow;
    engine::Ref<engine::GameObject> upgradeBussinessArrow;
    engine::Ref<engine::GameObject> unlockManger;
    engine::Ref<engine::GameObject> moneyTreeArrow;
    engine::Ref<engine::GameObject> collectRevenueOnBuilding;
    engine::Ref<engine::GameObject> moneyTree;
    engine::Ref<engine::GameObject> managerSelectButton;  // its image's taps are switched
    engine::Ref<engine::GameObject> upgradeButton;        // the same
    bool once = false;
    std::vector<engine::Ref<engine::GameObject>> purchasePanels;
    int32_t collectCount = 0;
    int32_t maxRepeatCount = 3;
    engine::Ref<engine::GameObject> firstBusinessCollectButton;  // its button's interactable is switched
    bool showSecondBusinessTutorial = false;
    engine::Ref<engine::GameObject> secondBusinessBuyArrow;
    engine::Ref<engine::GameObject> secondBusinessCollectArrow;
    engine::Ref<engine::GameObject> secondBusinessManagerArrow;
    engine::Ref<engine::GameObject> randomAwardObject;
    // The layer that holds every hint: shown only while nothing is open over the main screen.
    engine::Ref<engine::GameObject> hintLayer;

    void ShowBuyBussinessArrow(bool flag);
    void ShowcollectRevenueArrow(bool flag);
    void ShowunlockManger(bool flag);
    void OpenMangerArrow();
    void ShowupgradeBussinessArrow(bool flag);
    void ShowManyTreeTutorial();
    void ShowSecondBusinessTutorial();
    void ShowSecondBusinessArrow(bool flag);
    void ShowSecondBusinessCollectArrow(bool flag);
    void ShowSecondUnlockManager(bool flag);
    void EnableRandomAwardTutorial();

    // Whether the first tutorial (buy, collect, manager, upgrade) still runs.
    static bool FirstTutorialRunning();

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void DisableAllOtherButtons(bool flag);
    void ShowOtherPurchasePanels(bool flag);
    void ManagerButtonTaps(bool flag);
    void UpgradeButtonTaps(bool flag);
    void FirstCollectButtonInteractable(bool flag);
    // Shows `hint` after `seconds` of real time, or hides it at once; a hide also drops a show
    // of the same hint still waiting. Nothing changes while this object is inactive.
    void delay(bool flag, engine::GameObject* hint, float seconds);
    engine::Routine ShowAfter(engine::Ref<engine::GameObject> hint, float seconds);
    engine::Routine MoneyTreeArrowTime();
    // A save made before the tutorial existed, or with its flags erased, that is well past it.
    void SkipForAnOldSave();
    void StartUp();
    void TakeUpTheSecondBusiness();
    // The first tutorial is over: nothing it locked or hid stays so.
    void EndFirstTutorial();

    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::RoutineHandle>> _waitingShows;
    bool _firstOver = false;  // seen "TutorialShowed" set: the frame's first check is over for good
};

}  // namespace game

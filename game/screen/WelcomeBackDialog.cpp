/*
 * Shows the time away and the idle earnings, and holds the amount for a later doubling. Fill
 * stores the earnings, Opened starts the cover over the close control, and GiveReward pays the
 * stored amount again, so Fill must have run before it.
 */
#include "game/screen/WelcomeBackDialog.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/core/TimeSpanText.h"
#include "game/screen/GameUI.h"
#include "game/services/AdsManager.h"

namespace game {

namespace {
void SetText(const engine::Ref<engine::Text>& t, std::string_view text) {
    if (engine::Text* p = t.Get()) p->SetText(text);
}
void SetActive(const engine::Ref<engine::GameObject>& o, bool active) {
    if (engine::GameObject* g = o.Get()) g->SetActive(active);
}
}  // namespace

void WelcomeBackDialog::Fill(double diffInSeconds, double idleAmount) {
    SetText(OfflineTimetext, FormatTimeSpan(diffInSeconds));
    tempOfflineEarningValue = idleAmount;
    SetText(OfflineEarningText, MoneyFormat::Default(idleAmount));
}

void WelcomeBackDialog::Opened() {
    // A run left over from an earlier opening would lift the cover too soon: reopened after 3 of 5
    // seconds, it would leave only 2.
    StopCoroutine("CoverCross");
    StartCoroutine(CoverCross(), "CoverCross");
}

// A dialog with no cover object can be closed at once.
bool WelcomeBackDialog::CanClose() const {
    const engine::GameObject* cover = CrossCoverImage.Get();
    return !cover || !cover->activeSelf();
}

engine::Routine WelcomeBackDialog::CoverCross() {
    SetActive(CrossCoverImage, true);
    co_await engine::Wait(coverSeconds);
    SetActive(CrossCoverImage, false);
}

void WelcomeBackDialog::DoubleRewardWelcomeDialogue() {
    if (GameUI* s = dynamic_cast<GameUI*>(host.Get())) s->ButtonClicked();
    if (AdsManager* ads = AdsManager::Instance) {
        ads->DoubleRewardWelcomeDialogue();
    } else {
        engine::Debug::Log("GameUI: no ad rewards in this scene; the earnings are not doubled");
    }
}

// For earnings of 500 the text changes to 1000 while the balance gains 500, the second half. The
// button is then disabled against another request, and the cover goes early so that the dialog can
// be closed.
void WelcomeBackDialog::GiveReward() {
    SetText(OfflineEarningText, MoneyFormat::Default(2.0 * tempOfflineEarningValue));
    if (GameHandler* ledger = GameHandler::instance) ledger->AddToBalance(tempOfflineEarningValue);
    if (engine::Button* b = DoubleRewrdWelcomButton.Get()) b->SetInteractable(false);
    SetActive(CrossCoverImage, false);
}

}  // namespace game

#include "game/services/AdsManager.h"

#include "engine/Services.h"

namespace game {

namespace {
// The profit factor lives apart from the component, so that it reads 1 before the scene
// has one and a test can set it without a scene.
struct ProfitFactor {
    float value = 1.0f;
};
}  // namespace

AdsManager::ProfitMultiplierName::operator float() const {
    const ProfitFactor* factor = engine::Services::Get<ProfitFactor>();
    return factor ? factor->value : 1.0f;
}

const AdsManager::ProfitMultiplierName& AdsManager::ProfitMultiplierName::operator=(float value) const {
    ProfitFactor* factor = engine::Services::Get<ProfitFactor>();
    if (!factor) factor = &engine::Services::Emplace<ProfitFactor>();
    factor->value = value;
    return *this;
}

// Work in progress: the rewards and the store land with the ads.
int AdsManager::GenerateRandomGemsValueOnAd() { return _gemsOnVideo; }
void AdsManager::GenerateRandomPack() {}
void AdsManager::GenerateRandomMultiplier() {}
void AdsManager::DoubleRewardWelcomeDialogue() {}
void AdsManager::ShowRewardedVideo() {}
void AdsManager::GetCash() {}
void AdsManager::BuyBundle(int) {}
void AdsManager::BuyCashBundle(int) {}
void AdsManager::InAppBuy(const std::string&) {}
namespace {
void ShowTab(const engine::Ref<engine::Image>& on, const std::string& onSprite,
             const engine::Ref<engine::Image>& off, const std::string& offSprite,
             const engine::Ref<engine::GameObject>& shown, const engine::Ref<engine::GameObject>& hidden) {
    if (engine::Image* i = on.Get()) i->sprite = onSprite;
    if (engine::Image* i = off.Get()) i->sprite = offSprite;
    if (engine::GameObject* g = shown.Get()) g->SetActive(true);
    if (engine::GameObject* g = hidden.Get()) g->SetActive(false);
}
}  // namespace

void AdsManager::GemsSelected() {
    ShowTab(gemsButton, gemsSelectedSprite, cashButton, cashUnselectedSprite, gemsPanel, CashPanel);
}
void AdsManager::CashSelected() {
    ShowTab(cashButton, cashSelectedSprite, gemsButton, gemsUnselectedSprite, CashPanel, gemsPanel);
}
void AdsManager::EnableVideoButton() {}
void AdsManager::SaveAnimationReference(engine::GameObject* effect) { _gemAnimationRef = effect; }
void AdsManager::ProfitMultiply() { OverAllProfitMultiplier = tempValue; }
void AdsManager::PopulateInAppButtons() {}
void AdsManager::RewardedVideoComplete() {}
void AdsManager::PurchaseSuccessful(const std::string&) {}
void AdsManager::PurchaseFailed(const std::string&) {}
void AdsManager::Awake() { engine::Services::Refer<AdsManager>(*this); }
void AdsManager::Start() {}
void AdsManager::OnEnable() {}
void AdsManager::Update() {}
void AdsManager::OnDestroy() { engine::Services::ResetIf<AdsManager>(this); }

}  // namespace game

/*
 * Keeps one upgrade row in step with the game: Refresh reads the business, its upgrade and the
 * balance and rewrites the texts, the button and its colours. It runs when the row is enabled,
 * whenever the balance, a profit or the loaded save reports a change, and after a purchase.
 * BuyClicked tests the conditions again before it unlocks, so it does not depend on how recent the
 * last refresh is.
 */
#include "game/screen/UpgradeRowUI.h"

#include <string>

#include "engine/GameObject.h"
#include "game/audio/SoundCues.h"
#include "game/business/BusinessHandler.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/core/PersistData.h"
#include "game/locale/EnglishTexts.h"
#include "game/services/CustomAnalytics.h"

namespace game {

namespace {
// The money format ends in a blank when the amount has no scale word ("$ 35 "); the row's form
// is its own, so it shows the amount without it.
std::string Shown(std::string money) {
    while (!money.empty() && money.back() == ' ') money.pop_back();
    // Blanks go from the end only, so "$ 35 " becomes "$ 35" with its inner blank kept.
    return money;
}
}  // namespace

void UpgradeRowUI::Awake() {
    if (engine::Button* b = buyButton.Get()) b->onClick.Add([this] { BuyClicked(); });
}

// Changes that came while the row was disabled were not heard, so the row refreshes once after it
// has connected.
void UpgradeRowUI::OnEnable() {
    _balance = GameHandler::OnUpdateBalance.Connect([this] { Refresh(); });
    _profit = BusinessHandler::OnUpdateProfit.Connect([this] { Refresh(); });
    _load = PersistData::OnloadDataComplete.Connect([this] { Refresh(); });
    Refresh();
}

void UpgradeRowUI::OnDisable() {
    _balance.Disconnect();
    _profit.Disconnect();
    _load.Disconnect();
}

void UpgradeRowUI::Refresh() {
    BusinessHandler* b = business.Get();
    engine::Button* button = buyButton.Get();
    if (!b || !button) return;
    const auto upgrade = b->Upgrade();
    // The names by key, read at show time; the record keeps the designer's for the save.
    const std::string businessName = LocalisedTextOr(GameConstants::BusinessNameKey(b->BusinessInfo->Id),
                                                     b->BusinessInfo->Name.value_or(""));
    if (engine::Text* t = nameText.Get())
        t->SetText(LocalisedTextOr(GameConstants::UpgradeNameKey(upgrade->UpgradeId),
                                   upgrade->Name.value_or(businessName)));
    if (engine::Text* t = descriptionText.Get())
        t->SetText(LocalisedTextOr(GameConstants::UpgradeDescriptionKey(upgrade->UpgradeId),
                                   upgrade->Description.value_or("")));
    const bool bought = b->BusinessInfo->UpgradeUnlocked;
    if (engine::Text* t = captionText.Get())
        t->SetText(bought ? std::string() : LocalisedText(GameConstants::UPGRADES_DIA_UPGRADE));
    // Touches the icon only when its state is wrong: active on a bought upgrade, or hidden on one
    // still for sale.
    if (engine::GameObject* icon = currencyIcon.Get(); icon && icon->activeSelf() == bought)
        icon->SetActive(!bought);
    if (bought) {
        if (engine::Text* t = priceText.Get()) t->SetText(LocalisedText(GameConstants::UPGRADES_DIA_BOUGHT));
        button->SetInteractable(false);
        ShowLook(boughtFace, boughtText);
        return;
    }
    if (engine::Text* t = priceText.Get()) t->SetText(Shown(MoneyFormat::Default(upgrade->Cost)));
    GameHandler* ledger = GameHandler::instance;
    // Without a ledger nothing counts as affordable, and the row takes the faded look with its
    // button disabled.
    const bool affordable = ledger && ledger->CanBuy(upgrade->Cost);
    button->SetInteractable(affordable);
    if (affordable) {
        ShowLook(offeredFace, offeredText);
    } else {
        ShowLook(fadedFace, fadedText);
    }
}

void UpgradeRowUI::ShowLook(engine::Color face, engine::Color text) {
    engine::Button* button = buyButton.Get();
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) image->color = face;
    for (engine::Text* t : {priceText.Get(), captionText.Get()}) {
        if (t) t->SetColor(text);
    }
}

// The unlocked flag is tested first, so a second press on a bought upgrade does nothing. The
// balance is not changed here; the purchase itself is left to UnlockUpgrade.
void UpgradeRowUI::BuyClicked() {
    BusinessHandler* b = business.Get();
    GameHandler* ledger = GameHandler::instance;
    if (!b || !ledger || b->BusinessInfo->UpgradeUnlocked) return;
    const auto upgrade = b->Upgrade();
    if (!ledger->CanBuy(upgrade->Cost)) return;  // the balance may have fallen since the last refresh
    SoundCues::Play(SoundCue::ClickFX);
    b->UnlockUpgrade();
    // The event carries the record's own name, not the localised one shown in the row, so it does
    // not vary with the player's language.
    CustomAnalytics::LogDesignEvent("Upgrade_" + upgrade->Name.value_or("") + "_Bought");
    Refresh();
}

}  // namespace game

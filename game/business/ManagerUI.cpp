/*
 * Draws a manager's row and the shared detail dialog from one record and one list of price steps,
 * and sells the next step. UpdateUI fetches the record from the handler, writes the profit factor
 * of the reached step into it, then chooses texts, icons and star fill by whether the manager is
 * hired, for hire or still waiting for its business. A press ends in UnlockManager, which picks
 * the step, charges the ledger through Pay, changes the record and then redraws row and dialog.
 * The cached record pointer must be set before the helpers that read the level run. While enabled,
 * the row redraws itself every half second.
 */
#include "game/business/ManagerUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/Debug.h"
#include "engine/Services.h"
#include "engine/widgets/Button.h"
#include "game/audio/SoundCues.h"
#include "game/business/BusinessHandler.h"
#include "game/business/BusinessPanel.h"
#include "game/business/ManagerHandler.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/core/PersistData.h"
#include "game/locale/EnglishTexts.h"
#include "game/services/CustomAnalytics.h"
#include "game/services/RemoteValues.h"
#include "game/ui/OpenStack.h"

namespace game {

namespace {

// The shared dialog must not keep another manager's price, so a free hire always gets a text.

void SetText(const engine::Ref<engine::Text>& text, std::string_view value) {
    // An empty reference is skipped, so a text the scene leaves out costs the caller no check.
    if (engine::Text* t = text.Get()) t->SetText(value);
}

// Takes either an object or a component on one. The branch is picked at compile time, so only the
// call that suits T has to compile.
template <class T>
void SetShown(const engine::Ref<T>& ref, bool shown) {
    T* p = ref.Get();
    if (!p) return;
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        p->SetActive(shown);
    } else {
        p->gameObject()->SetActive(shown);
    }
}

void Show(const engine::Ref<engine::Image>& image, const ManagerPicture& picture) {
    if (engine::Image* img = image.Get()) {
        img->sprite = picture.sprite;
        img->color = picture.color;
    }
}

// The currency icons on a price button of the shared dialog, when the scene gave it any: the
// one of the step's currency, none for a free or a bought step.
void ShowCurrencyIcons(const engine::Ref<engine::Image>& button, const UpgradeManagers* step) {
    engine::Image* img = button.Get();
    if (!img) return;
    const auto show = [&](std::string_view child, bool shown) {
        if (engine::GameObject* icon = img->gameObject()->Find(child); icon && icon->activeSelf() != shown)
            icon->SetActive(shown);
    };
    // A null step makes both conditions false, which hides both icons; a child that is not found
    // is passed over.
    show("CashIcon", step && step->_buy == _buyType::Cash);
    show("GemIcon", step && step->_buy == _buyType::Gems);
}

// The press handler sits on a Button beside the image. Null when either is missing, so callers
// must test the result.
engine::Button* ButtonOf(const engine::Ref<engine::Image>& image) {
    engine::Image* img = image.Get();
    return img ? img->GetComponent<engine::Button>() : nullptr;
}

// The general number text: the exponent form only for very large or small values, as "1E+15".
std::string General(double value, int digits) {
    if (value == 0.0) return "0";  // also for -0
    // The "g" form turns to an exponent once the number needs more integer digits than the given
    // precision: with 15 digits 999999999999999 stays plain and 1e15 becomes "1e+15", which the
    // loop below turns into "1E+15".
    std::string s = fmt::format("{:.{}g}", value, digits);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

}  // namespace

std::string ManagerUI::PlainNumber(double value) {
    return General(value, 15);
}

// Seven digits hide the noise that widening a float brings in: 0.1f becomes 0.100000001490116 as a
// double, yet still prints as "0.1".
std::string ManagerUI::PlainNumber(float value) {
    return General(static_cast<double>(value), 7);
}

// NaN and values outside the range must be dealt with before the cast, which is undefined for
// them. The lower bound is -kMax rather than the smallest int32_t, so that Pay can negate the
// result without overflow. For example, 3e9 becomes 2147483647.
int32_t ManagerUI::GemPrice(double price) {
    if (std::isnan(price)) return 0;
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(std::trunc(price), -kMax, kMax));
}

// Looks the component up anew at each call and may return null. The refresh comes through here
// twice a second, so the flag keeps a wrongly built row from filling the log.
ManagerHandler* ManagerUI::Handler() const {
    ManagerHandler* handler = GetComponent<ManagerHandler>();
    if (!handler && !_missingHandlerLogged) {
        _missingHandlerLogged = true;
        engine::Debug::LogError(
            fmt::format("ManagerUI on '{}' has no ManagerHandler beside it", gameObject()->name()));
    }
    return handler;
}

// Null also serves as an answer: callers ask for the level plus one and read null as "no further
// step". The pointer goes into _upgrades, so it must not be kept across a change to that list.
const UpgradeManagers* ManagerUI::StepAt(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= _upgrades.size()) return nullptr;
    return &_upgrades[static_cast<size_t>(index)];
}

// Decides only how the dialog's buttons look; Pay asks the ledger again at the press, since the
// balance may have changed by then. Gems are compared after the cut, so a price of 40.9 needs 40.
bool ManagerUI::CanAfford(const UpgradeManagers& step) const {
    const GameHandler* ledger = GameHandler::instance;
    if (!ledger) return false;
    return step._buy == _buyType::Gems ? ledger->CanGemsBuy(GemPrice(step.price))
                                       : ledger->CanBuy(step.price);
}

// The caller must have checked that the ledger exists; it is not tested here. The event is logged
// only once the price is known to be covered, and the same cut gem amount is used for the check
// and the charge.
bool ManagerUI::Pay(const UpgradeManagers& step, std::string_view analyticsEvent) {
    GameHandler* ledger = GameHandler::instance;
    if (step._buy == _buyType::Gems) {
        const int32_t gems = GemPrice(step.price);
        if (!ledger->CanGemsBuy(gems)) return false;
        CustomAnalytics::LogDesignEvent(analyticsEvent);
        ledger->AddToGems(-gems);
    } else {
        if (!ledger->CanBuy(step.price)) return false;
        CustomAnalytics::LogDesignEvent(analyticsEvent);
        ledger->AddToBalance(-step.price);
    }
    return true;
}

// Does nothing when no OpenStack service is registered.
void ManagerUI::OpenStore() const {
    if (auto* stack = engine::Services::Get<OpenStack>()) stack->OpenStore();
}

void ManagerUI::CheckHireAchievements() const {
    // Every row that watches hired managers; each that unlocks raises the alert.
    if (auto* screen = engine::Services::Get<BusinessScreen>())
        screen->RunAwardChecks(AchievmentType::HireManagers);
}

// The record decides what is sold, not the button: a manager not yet hired gets the hire step, a
// hired one the step after its level. Each early return comes before any charge.
void ManagerUI::UnlockManager() {
    SoundCues::Play(SoundCue::ClickFX);
    ManagerHandler* handler = Handler();
    if (!handler) return;
    if (!GameHandler::instance) {
        engine::Debug::LogWarning("ManagerUI: no ledger in the scene, nothing can be bought");
        return;
    }
    // Must come before LevelInRange, BusinessOwned aside, because that check and the later drawing
    // read the level through this pointer.
    manager = handler->ManagerInfo;
    if (!LevelInRange()) return;
    ManagerModel& m = *manager;
    const std::string name = m.ManagerName.value_or("");
    bool bought = false;
    if (!m.ManagerUnlocked && !BusinessOwned()) {
        // It could not work yet: a stray press must not spend on it.
        engine::Debug::Log("Manager '{}' waits for its business to open; nothing bought", name);
        return;
    }
    if (m.ManagerUnlocked) {
        // At the last level there is no next step and nothing is bought.
        if (const UpgradeManagers* step = StepAt(m.ManagerUpgradeLevel + 1)) {
            // The level moves only after payment. A hired manager at level 0 buys step 1 and lands
            // on level 1; with four steps, level 3 finds no step 4 and the press buys nothing.
            if (Pay(*step, "Manger_" + name + "_UpGragded")) {
                m.ManagerUpgradeLevel += 1;
                bought = true;
            } else {
                OpenStore();
            }
        }
    } else if (const UpgradeManagers* step = StepAt(m.ManagerUpgradeLevel)) {
        // Hiring sets the flag and leaves the level alone, so a new manager at level 0 has step 1
        // as its next purchase.
        if (Pay(*step, "Manger_" + name + "_Unlocked")) {
            m.ManagerUnlocked = true;
            bought = true;
        } else {
            OpenStore();
        }
    }
    if (bought) {
        // UpdateUI goes first because it puts the new step's factor into the record; the dialog's
        // level line and the business started below come after that.
        UpdateUI();
        ViewManager();
        handler->Business()->StartUnderNewManager();
    }
    // Reached after a purchase, after a refused payment and at the top level alike, but not after
    // the early returns above.
    CheckHireAchievements();
}

std::string ManagerUI::ShownName(const ManagerModel& m) {
    // By key at show time; the record keeps the designer's name for the save.
    return LocalisedTextOr(GameConstants::ManagerNameKey(m.ManagerID), m.ManagerName.value_or(""));
}

// Needs the record pointer to be set. The stored level counts from 0 and the shown one from 1:
// level 1 with a factor of 1.5 reads as level 2 and 150 %. If either word is missing there is no
// line at all, and callers leave the old text standing.
std::optional<std::string> ManagerUI::LevelLine() const {
    const auto level = Localised(GameConstants::MANAGER_DIA_LEVEL);
    const auto profit = Localised(GameConstants::MANAGER_DIA_PROFIT);
    if (!level || !profit) return std::nullopt;
    return fmt::format("{}: {} {}: {} % ", *level, manager->ManagerUpgradeLevel + 1, *profit,
                       PlainNumber(manager->ProfitMultiplier * 100.0f));
}

// For the dialog, which takes the money format as it comes; RowPrice is the variant that trims the
// blanks at the end.
std::string ManagerUI::PriceText(const UpgradeManagers& step) const {
    return step._buy == _buyType::Gems ? PlainNumber(step.price) : MoneyFormat::Default(step.price);
}

std::string ManagerUI::RowPrice(const UpgradeManagers& step) {
    if (step._buy == _buyType::Gems) return PlainNumber(step.price);
    // Below a million the money format ends in a blank, which the row does not show.
    std::string money = MoneyFormat::Default(step.price);
    while (!money.empty() && money.back() == ' ') money.pop_back();
    return money;
}

// Asks for the component directly instead of through Handler, so a missing one counts as not owned
// without being logged here.
bool ManagerUI::BusinessOwned() const {
    ManagerHandler* handler = GetComponent<ManagerHandler>();
    if (!handler) return false;
    const BusinessHandler* business = handler->Business();
    return business && business->BusinessInfo && business->BusinessInfo->BusinessCount > 0;
}

// A business without a key falls back to the name in its record, and without that to an empty
// name, so the line is still built.
std::string ManagerUI::NeedsBusinessLine() const {
    std::string name;
    if (ManagerHandler* handler = GetComponent<ManagerHandler>()) {
        const BusinessHandler* business = handler->Business();
        if (business && business->BusinessInfo) {
            const BusinessModel& b = *business->BusinessInfo;
            // Only the businesses of the designer data have a name by key.
            const bool keyed = b.Id >= 1 && b.Id <= GameConstants::kNumberedTexts;
            name = keyed ? LocalisedTextOr(GameConstants::BusinessNameKey(b.Id), b.Name.value_or(""))
                         : b.Name.value_or("");
        }
    }
    return LocalisedText(GameConstants::MANAGER_DIA_NEEDSBUSINESS, {name});
}

// Dereferences the record pointer, so it must be set first. With four steps the levels 0 to 3 pass
// and 4 fails; with an empty list no level passes.
bool ManagerUI::LevelInRange() const {
    const int32_t level = manager->ManagerUpgradeLevel;
    const auto count = static_cast<int32_t>(_upgrades.size());
    // A new manager sits at level 0 with the hire step as its next price.
    const bool ok = level >= 0 && level < count;
    if (!ok && !_badLevelLogged) {
        _badLevelLogged = true;
        engine::Debug::LogError(
            fmt::format("Manager row '{}': level {} is outside its {} price steps; "
                        "the row shows no price",
                        gameObject()->name(), level, count));
    }
    return ok;
}

void ManagerUI::ShowCurrencyOf(const UpgradeManagers* step) {
    SetShown(diamondIcon, step && step->_buy == _buyType::Gems);
    SetShown(CashIcon, step && step->_buy == _buyType::Cash);
}

// Safe to repeat, as it derives the whole row from the record each time. A null handler leaves the
// row untouched.
void ManagerUI::UpdateUI() {
    ManagerHandler* handler = Handler();
    if (!handler) return;
    // Set before the calls below, which read the record through this member. The reference taken
    // next names the same object, so it sees the factor that CheckUpgradeLevel writes.
    manager = handler->ManagerInfo;
    const ManagerModel& m = *manager;
    SetText(managerName, ShownName(m));
    // First the factor of the level reached, which the level line shows.
    CheckUpgradeLevel();
    const auto count = static_cast<int32_t>(_upgrades.size());
    // Stays false for a level outside the list, so such a row takes no press.
    bool pressable = false;
    if (!LevelInRange()) {
        SetText(viewButtonText, "");
        ShowCurrencyOf(nullptr);
    } else if (m.ManagerUnlocked) {
        const UpgradeManagers* next = StepAt(m.ManagerUpgradeLevel + 1);  // none at the last level
        if (const auto line = LevelLine()) SetText(multiplierText, *line);
        // What a press does over the price, as before hiring: the price alone fits any amount.
        if (!next) {
            SetText(viewButtonText, LocalisedText(GameConstants::MANAGER_DIA_TOPLEVEL));
        } else {
            SetText(viewButtonText, RowPrice(*next));
            if (const auto upgrade = Localised(GameConstants::MANAGER_DIA_UPGRADE))
                SetText(viewCaption, *upgrade);
        }
        ShowCurrencyOf(next);
        // At the top level there is nothing left to sell, so the button goes dead.
        pressable = next != nullptr;
    } else {
        const bool owned = BusinessOwned();
        if (!owned) {
            SetText(multiplierText, NeedsBusinessLine());
        } else if (const auto text = Localised(GameConstants::MANAGER_DIA_AUTOCOLLECT)) {
            SetText(multiplierText, *text);
        }
        pressable = owned;
        const UpgradeManagers* hire = StepAt(0);
        // A free hire skips the money format and shows the plain number, "0" for a price of zero,
        // while the caption below says that it is free.
        if (hire) SetText(viewButtonText, hire->price <= 0.0 ? PlainNumber(hire->price) : RowPrice(*hire));
        ShowCurrencyOf(hire);
        if (hire && hire->price <= 0.0) {
            SetText(viewCaption, LocalisedText(GameConstants::MANAGER_DIA_FREE));
        } else {
            SetText(viewCaption, LocalisedText(GameConstants::MANAGER_DIA_HIRE));
        }
    }
    // The caption shows only while there is a step to sell. The range is tested again because the
    // first branch above has no valid step to name.
    ShowViewCaption(LevelInRange() && (!m.ManagerUnlocked || StepAt(m.ManagerUpgradeLevel + 1)));
    if (engine::Button* button = viewButton.Get(); button && button->interactable() != pressable)
        button->SetInteractable(pressable);
    if (engine::Image* stars = _starImage.Get(); stars && count > 0) {
        // Hiring counts as a star step of its own. With four steps: not hired at level 0 gives 0,
        // hired at level 0 gives 1/4 = 0.25, level 3 gives 4/4 = 1. The clamp keeps a level
        // outside the list within the bar, and the count test above prevents a division by zero.
        const int32_t reached =
            std::clamp(m.ManagerUnlocked ? m.ManagerUpgradeLevel + 1 : m.ManagerUpgradeLevel, 0, count);
        stars->fillAmount = static_cast<float>(reached) / static_cast<float>(count);
    }
}

// Does nothing unless both texts exist, since the price is placed relative to the caption.
void ManagerUI::ShowViewCaption(bool shown) {
    engine::Text* caption = viewCaption.Get();
    engine::Text* price = viewButtonText.Get();
    if (!caption || !price) return;
    if (caption->gameObject()->activeSelf() != shown) caption->gameObject()->SetActive(shown);
    // Below the caption while it shows, else in the middle of the button.
    const engine::Transform& top = caption->transform();
    engine::Transform& box = price->transform();
    // Half of each height separates the two centres, so the texts touch without overlapping. A
    // caption at -10 that is 20 high, over a price 30 high, gives -10 + 10 + 15 = 15.
    const float y = shown ? top.localPosition.y + top.size.y * 0.5f + box.size.y * 0.5f : 0.0f;
    if (box.localPosition.y != y) box.localPosition.y = y;
}

// A manager not hired takes the hire step's factor whatever level is stored. When the level has no
// step, the record keeps the factor it had.
void ManagerUI::CheckUpgradeLevel() {
    if (!manager) return;
    const int32_t k = manager->ManagerUnlocked ? manager->ManagerUpgradeLevel : 0;
    if (const UpgradeManagers* step = StepAt(k)) manager->ProfitMultiplier = step->multiplier;
}

void ManagerUI::UpdateListUi() {
    if (ManagerHandler* handler = Handler()) SetText(managerName, ShownName(*handler->ManagerInfo));
}

// The position in the array is the step's index in _upgrades. ViewManager pairs its price and mark
// arrays with it by the same index, so their orders must stay alike.
std::array<engine::Ref<engine::Image>, 4> ManagerUI::PriceButtons() const {
    return {_unlockPrice, _upgrade1Price, _upgrade2Price, _upgrade3Price};
}

// Works in layers: first it resets what another row may have left in the shared dialog, then
// paints all steps as unsold, then connects the buttons, and last covers the bought steps. The
// last layer undoes parts of the earlier ones, so it has to stay at the end.
void ManagerUI::ViewManager() {
    ManagerHandler* handler = Handler();
    if (!handler) return;
    manager = handler->ManagerInfo;
    const ManagerModel& m = *manager;
    const auto buttons = PriceButtons();
    const std::array<engine::Ref<engine::Text>, 4> prices{_unlockPriceText, _upgrade1PriceText,
                                                          _upgrade2PriceText, _upgrade3PriceText};
    const std::array<engine::Ref<engine::Text>, 4> marks{_collectedText, _collected1Text, _collected2Text,
                                                         _collected3Text};
    const std::array<engine::Ref<engine::Text>, 3> profits{_upgrade1ProfitText, _upgrade2ProfitText,
                                                           _upgrade3ProfitText};

    SetText(_boxName, ShownName(m));
    Show(_boxIcon, _detailIcon);
    for (const auto& mark : marks) SetShown(mark, false);
    for (const auto& price : prices) SetShown(price, true);

    // A hired manager counts as having its business, so its upgrades are offered by price and
    // level alone.
    const bool owned = m.ManagerUnlocked || BusinessOwned();
    if (m.ManagerUnlocked) {
        if (const auto line = LevelLine()) SetText(_boxRewardText, *line);
    } else if (!owned) {
        SetText(_boxRewardText, NeedsBusinessLine());
    } else if (const auto text = Localised(GameConstants::MANAGER_DIA_AUTOCOLLECT)) {
        SetText(_boxRewardText, *text);
    }

    if (const auto profit = Localised(GameConstants::MANAGER_DIA_PROFIT)) {
        for (int32_t n = 1; n <= 3; ++n) {
            // Step 0 is the hire and has no profit text, hence the shift by one: step 1 writes to
            // profits[0].
            if (const UpgradeManagers* step = StepAt(n))
                SetText(profits[static_cast<size_t>(n - 1)],
                        PlainNumber(step->multiplier * 100.0f) + " % " + *profit);
        }
    }

    for (int32_t n = 0; n < 4; ++n) {
        const UpgradeManagers* step = StepAt(n);
        if (!step) continue;
        const auto i = static_cast<size_t>(n);
        // Only the hire can be shown as free; an upgrade goes through PriceText whatever its
        // price.
        if (n == 0 && step->price <= 0.0) {
            SetText(prices[i], LocalisedText(GameConstants::MANAGER_DIA_FREE));
        } else {
            SetText(prices[i], PriceText(*step));
        }
        ShowCurrencyIcons(buttons[i], n == 0 && step->price <= 0.0 ? nullptr : step);
        // Hire: by affordability alone; each level only once the step before it is reached.
        bool offered = owned && CanAfford(*step);
        if (n == 1) offered = offered && m.ManagerUnlocked;
        // Step 2 asks for level 1 and step 3 for level 2. Step 1 may still count as offered after
        // it was bought, but the bought layer further down paints over it.
        if (n >= 2) offered = offered && m.ManagerUpgradeLevel == n - 1;
        if (step->_buy == _buyType::Gems) {
            Show(buttons[i], offered ? _gemPrice : _gemPriceDisable);
        } else {
            Show(buttons[i], offered ? _cashPrice : _cashPriceDisable);
        }
    }

    // Each button buys this manager's next step, whichever of the four it is.
    const engine::Ref<ManagerUI> self(this);
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (engine::Button* button = ButtonOf(buttons[i])) {
            // The buttons are shared, so handlers of the row shown before must go first; otherwise
            // one press would buy for two managers. The handler holds a reference and tests it, so
            // a press after this row is gone does nothing. Buttons too dear to pay are connected
            // as well, since their press leads to the store.
            button->onClick.Clear();
            _unlockClicks[i] = button->onClick.Connect([self] {
                if (ManagerUI* ui = self.Get()) ui->UnlockManager();
            });
        }
    }

    if (m.ManagerUnlocked) {
        for (int32_t n = 0; n < 4; ++n) {
            // The hire is marked for any hired manager, step n from level n on. At level 2 the
            // steps 0, 1 and 2 are marked, and step 3 stops the loop because 2 <= 2.
            if (n > 0 && m.ManagerUpgradeLevel <= n - 1) break;
            const auto i = static_cast<size_t>(n);
            // Without this, a press on a bought step would still buy the next one.
            if (engine::Button* button = ButtonOf(buttons[i])) button->onClick.Clear();
            Show(buttons[i], _collectedShow);
            ShowCurrencyIcons(buttons[i], nullptr);
            SetShown(marks[i], true);
            SetShown(prices[i], false);
        }
    }

    if (!unlockManagerFromManagersPanel) {
        if (engine::GameObject* dialog = _dialogue.Get()) {
            // The stack opens the dialog when there is one; without the service the object is
            // simply switched on.
            if (auto* stack = engine::Services::Get<OpenStack>())
                stack->OpenOnTop(dialog);
            else
                dialog->SetActive(true);
        }
    }
}

void ManagerUI::Start() {
    ManagerHandler* handler = Handler();
    // The empty list is ruled out here because the first step is written below.
    if (!handler || _upgrades.empty()) return;
    manager = handler->ManagerInfo;
    // The hire price is tuned remotely (an unusable remote price already reads as its default).
    const std::string key = fmt::format("{}{}", RemoteValues::ManagerPricePrefix, manager->ManagerID);
    // Replaces the price in this row's own list, so both the display and Pay use the remote value
    // from here on.
    _upgrades[0].price = RemoteValues::Instance().getRemoteValue(key).DoubleValue();
    // The row was drawn with the scene's price when it was activated.
    UpdateUI();
}

// Draws at once, because the routine waits before its first redraw.
void ManagerUI::OnEnable() {
    UpdateUI();
    StartCoroutine(Refresh(), "Refresh");
    // When the child is not found, the reference from the scene stays in use.
    if (engine::GameObject* text = gameObject()->Find("BG/View/Text"))
        viewButtonText = text->GetComponent<engine::Text>();
    unlockManagerFromManagersPanel = true;
}

void ManagerUI::OnDisable() {
    // Routines go on while only the component is disabled; the refresh must not.
    StopCoroutine("Refresh");
    // The dialog's buttons do not belong to this row, so its handlers are taken off them
    // explicitly.
    for (auto& click : _unlockClicks) click.Disconnect();
    unlockManagerFromManagersPanel = false;
}

// One pass per routine: it waits, redraws and starts its successor under the same name, which is
// the name OnDisable uses to stop the chain.
engine::Routine ManagerUI::Refresh() {
    co_await engine::Wait(kRefreshSeconds);
    UpdateUI();
    StartCoroutine(Refresh(), "Refresh");
}

}  // namespace game

#pragma once
// A manager's row of the managers panel: shows the name, the level and profit line, the star
// bar and the next price, fills the shared detail dialog, and sells the manager's next step
// (hiring, then the upgrade levels) for cash or gems. The record is the ManagerHandler's on
// the same object.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/core/UpgradeManagers.h"
#include "game/core/GameRecords.h"
#include "game/locale/Localised.h"

namespace game {

class ManagerHandler;

// A picture of the scene: its name under data/ and its colour, which is what is drawn while
// no picture file is there.
struct ManagerPicture {
    std::string sprite;
    engine::Color color{255, 255, 255};
};

class ManagerUI : public engine::Component {
public:
    // The manager's name in the current language.
    static std::string ShownName(const ManagerModel& m);

    static constexpr float kRefreshSeconds = 0.5f;

    // Hire, then the upgrade levels 1 to 3; the length also gives the star fill.
    std::vector<UpgradeManagers> _upgrades;
    // The ManagerHandler's record, fetched again at each refresh.
    std::shared_ptr<ManagerModel> manager;

    // The row.
    engine::Ref<engine::Text> managerName;
    engine::Ref<engine::Text> multiplierText;
    engine::Ref<engine::Text> viewButtonText;  // re-found as "BG/View/Text" at each activation
    // What the view button's press does ("Hire", "Free" for a hire that costs nothing, then
    // "Upgrade"), over the price; hidden at the top level. May be missing.
    engine::Ref<engine::Text> viewCaption;
    // The row's price button: it takes no press at the top level, nor before the manager's
    // business is owned. May be missing.
    engine::Ref<engine::Button> viewButton;
    engine::Ref<engine::GameObject> diamondIcon;
    engine::Ref<engine::GameObject> CashIcon;
    engine::Ref<engine::Image> _starImage;
    ManagerPicture _detailIcon;
    // True while purchases come from the row itself; when false, showing the details also
    // opens the dialog.
    bool unlockManagerFromManagersPanel = true;

    // The detail dialog, shared by every row.
    engine::Ref<engine::GameObject> _dialogue;
    engine::Ref<engine::Text> _boxName;
    engine::Ref<engine::Image> _boxIcon;
    engine::Ref<engine::Text> _boxRewardText;
    // Each on a button: hire, levels 1 to 3.
    engine::Ref<engine::Image> _unlockPrice, _upgrade1Price, _upgrade2Price, _upgrade3Price;
    engine::Ref<engine::Text> _unlockPriceText, _upgrade1PriceText, _upgrade2PriceText, _upgrade3PriceText;
    // Bought marks, shown instead of the price.
    engine::Ref<engine::Text> _collectedText, _collected1Text, _collected2Text, _collected3Text;
    engine::Ref<engine::Text> _upgrade1ProfitText, _upgrade2ProfitText, _upgrade3ProfitText;
    ManagerPicture _gemPrice, _gemPriceDisable, _cashPrice, _cashPriceDisable, _collectedShow;

    // Buys the next step in order, whichever price button was pressed; not enough cash or
    // gems opens the store instead.
    void UnlockManager();
    // Fills the detail dialog (and opens it unless purchases come from the row).
    void ViewManager();
    void UpdateUI();
    // The record's profit factor from the price list: the reached level's, or the hire
    // step's while not hired.
    void CheckUpgradeLevel();
    void UpdateListUi();
    void SetUnlockMangerFromManagersPanel() { unlockManagerFromManagersPanel = true; }
    void SetUnlockMangerFromManagersPanel_Flase() { unlockManagerFromManagersPanel = false; }

    // The general text of a number: up to 15 significant digits for a double ("2.5",
    // "1000000"), up to 7 for a float.
    static std::string PlainNumber(double value);
    static std::string PlainNumber(float value);
    // A gem price as paid: cut toward zero (40.9 -> 40), kept inside the gem range.
    static int32_t GemPrice(double price);

    // The localised text of a key; empty while there is no localisation, in which case the
    // localised texts are left as the scene set them.
    static std::optional<std::string> Localised(std::string_view key) { return Localisation::Text(key); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ManagerHandler* Handler() const;
    const UpgradeManagers* StepAt(int32_t index) const;
    bool CanAfford(const UpgradeManagers& step) const;
    // Charges the step when the ledger can; false (nothing charged) otherwise.
    bool Pay(const UpgradeManagers& step, std::string_view analyticsEvent);
    void OpenStore() const;
    void CheckHireAchievements() const;
    // "Level: 2 Profit: 150 % ", when the localised words are there.
    std::optional<std::string> LevelLine() const;
    std::string PriceText(const UpgradeManagers& step) const;
    // False (logged once) for a level with no step in the price list.
    bool LevelInRange() const;
    // Whether the manager's business has a store: a manager cannot work before, so it is not
    // for hire.
    bool BusinessOwned() const;
    // "Open the Honey Apiary first".
    std::string NeedsBusinessLine() const;
    // A cash price in the money format, a gem price as a plain count.
    static std::string RowPrice(const UpgradeManagers& step);
    // The row's button shows the icon of the step's own currency; none without a step.
    void ShowCurrencyOf(const UpgradeManagers* step);
    engine::Routine Refresh();

    std::array<engine::Ref<engine::Image>, 4> PriceButtons() const;
    std::array<engine::ScopedConnection, 4> _unlockClicks;
    mutable bool _missingHandlerLogged = false;
    mutable bool _badLevelLogged = false;
    void ShowViewCaption(bool shown);
};

}  // namespace game

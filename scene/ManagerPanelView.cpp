/*
 * Builds the widgets for the managers: a detail dialog that rows can share, and a row for a given
 * manager. Both are trees of named nodes, and the names are the link between them: BuildManagerRow
 * finds the dialog's texts and price buttons by path and hands them to its ManagerUI, so the
 * dialog has to be built first. A row carries a ManagerHandler with the manager's record and a
 * ManagerUI that is given that record. Taps on the row's picture or price button go to the
 * ManagerUI, while closing the dialog goes through OpenStack when that service is there.
 */
#include "scene/ManagerPanelView.h"

#include <fmt/format.h>

#include <array>
#include <string>

#include "engine/Debug.h"
#include "engine/Services.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/audio/SoundCues.h"
#include "game/business/ManagerHandler.h"
#include "game/business/ManagerUI.h"
#include "game/core/GameConstants.h"
#include "game/locale/EnglishTexts.h"
#include "game/ui/OpenStack.h"
#include "scene/UiKit.h"

namespace scene {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace palette = ui::palette;
using K = game::GameConstants;

// Node names of the steps, used to build the dialog's rows and, through StepPath, to find them
// again. Index 0 is the hire, and the field arrays in BuildManagerRow must keep this same order.
constexpr std::array<const char*, 4> kStepNames = {"Hire", "Level1", "Level2", "Level3"};

// A portrait colour per manager, so that the rows tell apart without pictures.
engine::Color PortraitColor(int id) {
    static constexpr std::array<uint32_t, 8> kColors = {0xE57373, 0x64B5F6, 0xFFB74D, 0x81C784,
                                                        0xBA68C8, 0x4DB6AC, 0xF06292, 0xA1887F};
    // A negative id is turned positive first, since the cast to size_t would otherwise make it a
    // huge number. Id 11 gives 11 % 8 = 3, the fourth colour; ids that are 8 apart share one.
    return engine::Color::Hex(kColors[static_cast<size_t>(id < 0 ? -id : id) % kColors.size()]);
}

// Finds a node by its path below root and returns its component of type T. A null root, a missing
// node and a missing component all end the same way, with a logged error and a null result, so a
// renamed node shows up in the log while the row is being built.
template <class T>
T* Part(GameObject* root, std::string_view path) {
    GameObject* o = root ? root->Find(path) : nullptr;
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (!c) engine::Debug::LogError(fmt::format("Manager detail dialog: '{}' is missing", path));
    return c;
}

// Gives the path from the dialog's root: step 2 with "Price/Text" becomes
// "Card/Content/Level2/Price/Text". The step must be below 4, as the array is indexed unchecked.
std::string StepPath(size_t step, std::string_view leaf) {
    return fmt::format("Card/Content/{}/{}", kStepNames[step], leaf);
}

}  // namespace

// The node names used here are looked up again in BuildManagerRow, so a rename has to be made in
// both places. The dialog belongs to no single manager: it holds placeholders, and the row that
// opens it writes the name, picture and prices.
GameObject* BuildManagerDetailDialog(GameObject* parent) {
    GameObject* root = ui::Node(parent, "ManagerDetailDialog", {0, 0}, {720, 1280});
    // Made before the card so that the card lies over it. Blocking taps keeps presses beside the
    // card from reaching the panel behind.
    ui::Panel(root, {.name = "Overlay",
                     .size = {720, 1280},
                     .color = palette::Overlay,
                     .radius = 0.0f,
                     .blocksTaps = true});
    ui::DialogParts card = ui::Dialog(root, "Card", K::MANAGER_DIA_DETAIL, kManagerDetailCardSize);
    // The close handler holds a Ref and checks it on each press, so a press after the dialog is
    // gone does nothing beyond the click sound.
    const engine::Ref<GameObject> self(root);
    card.close->onClick.Add([self] {
        game::SoundCues::Play(game::SoundCue::ClickFX);
        if (GameObject* dialog = self.Get()) {
            // Closing through the stack lets it take the dialog off its own record of what is
            // open. Hiding the node directly is the fallback when no OpenStack service is
            // registered.
            if (auto* stack = engine::Services::Get<game::OpenStack>())
                stack->CloseOpen(dialog);
            else
                dialog->SetActive(false);
        }
    });

    GameObject* content = card.content;  // 600 x 860, centred
    ui::Picture(content, {.name = "Icon",
                          .sprite = "",
                          .at = {0, -340},
                          .size = {150, 150},
                          .fallback = palette::Grey,
                          .shape = engine::ImageShape::Circle});
    ui::Label(content, {.name = "Name", .at = {0, -235}, .size = {560, 50}, .fontSize = 36, .bold = true});
    // The manager's texts are written by its row when it fills the dialog.
    ui::Label(content, {.name = "Reward",
                        .text = game::LocalisedText(K::MANAGER_DIA_AUTOCOLLECT),
                        .at = {0, -185},
                        .size = {560, 40},
                        .fontSize = 28,
                        .color = palette::InkSoft});

    // Each step: its title and profit on the left, its price button on the right with the
    // currency icon beside a price that fits the longest scale word on a line of its own.
    constexpr float kRow = 590.0f;
    // The row's width of 590 is shared out as a title of 170, a price button of 390 and 30 for two
    // edges and a gap of 10 each. That puts titleX at -200 (from -285 to -115) and priceX at 90
    // (from -105 to 285).
    constexpr float kTitle = 170.0f;
    constexpr engine::Vec2 kPrice{kRow - kTitle - 30.0f, 96.0f};
    const float titleX = -kRow * 0.5f + 10 + kTitle * 0.5f;
    const float priceX = kRow * 0.5f - 10 - kPrice.x * 0.5f;
    for (size_t i = 0; i < kStepNames.size(); ++i) {
        // The steps are centred at y -85, 40, 165 and 290. With a height of 112 on a step of 125
        // there are 13 between them, and the last one ends at 346, inside the content's lower edge
        // at 430.
        const float y = -85.0f + 125.0f * static_cast<float>(i);
        GameObject* row = ui::Panel(content, {.name = kStepNames[i],
                                              .at = {0, y},
                                              .size = {kRow, 112},
                                              .color = palette::CreamDark,
                                              .radius = 20.0f})
                              ->gameObject();
        ui::Label(row, {.name = "Title",
                        .key = i == 0 ? K::MANAGER_DIA_HIRE : K::MANAGER_DIA_STEP,
                        // Hiring brings the manager to level 1, as its row counts: the upgrades
                        // are levels 2 to 4.
                        .args = {game::TextKey::Arg::Value(i + 1)},
                        .at = {titleX, -24},
                        .size = {kTitle, 40},
                        .fontSize = 28,
                        .align = engine::TextAlign::Left,
                        .bold = true});
        // The hire step's line stays; the levels' lines are written with their profit.
        ui::Label(row, {.name = "Profit",
                        .text = i == 0 ? std::string_view{} : game::LocalisedText(K::MANAGER_DIA_PROFIT),
                        .key = i == 0 ? K::MANAGER_DIA_AUTOCOLLECT : std::string_view{},
                        .at = {titleX, 22},
                        .size = {kTitle, 40},
                        .fontSize = 24,
                        .color = palette::InkSoft,
                        .align = engine::TextAlign::Left});
        engine::Button* price = ui::MakeButton(row, {.name = "Price",
                                                     .at = {priceX, 0},
                                                     .size = kPrice,
                                                     .color = palette::Gold,
                                                     .textColor = palette::Ink});
        engine::Text* priceText = ui::ButtonLabel(price);
        priceText->SetBold(false);
        // Moved right to leave room for the icon. The text is 390 - 76 = 314 wide and runs from
        // -131 to 183, while the icon, centred at -163 and 40 wide, ends at -143.
        priceText->transform().localPosition = {26, 0};
        priceText->transform().size = {kPrice.x - 76, kPrice.y - 8};
        // The dialog is shared: the row that fills it shows the icon of the step's currency.
        ui::CashIcon(price->gameObject(), {-kPrice.x * 0.5f + 32, 0}, 40)->gameObject()->SetActive(false);
        // Takes the same place as the cash icon, so the two must not be active together. Both
        // start hidden until a row fills the dialog.
        ui::GemIcon(price->gameObject(), {-kPrice.x * 0.5f + 32, 0}, 40)->gameObject()->SetActive(false);
        // The mark is centred over the button and overlaps the price text, so it stays hidden
        // until the step is bought.
        engine::Text* mark =
            ui::Label(price->gameObject(), {.name = "Bought",
                                            .key = i == 0 ? K::MANAGER_DIA_HIRED : K::MANAGER_DIA_BOUGHT,
                                            .size = {kPrice.x - 20, kPrice.y - 8},
                                            .fontSize = 30,
                                            .color = palette::White,
                                            .bold = true});
        mark->gameObject()->SetActive(false);
    }
    // Hidden last, once the whole tree is in place. It stays inactive until a row opens it, and
    // the rows look up their parts in it while it is in this state.
    root->SetActive(false);
    return root;
}

// Builds the row's widgets first, then adds the two components, hands them the widgets, and
// refreshes the row once before it is shown. Passing null for detailDialog is allowed and leaves
// the ManagerUI's dialog fields unset.
GameObject* BuildManagerRow(GameObject* parent, const game::ManagerDesign& design, GameObject* detailDialog,
                            Vec2 at) {
    const game::ManagerModel& info = design.Info;
    const std::string name = game::ManagerUI::ShownName(info);
    GameObject* row = ui::Node(parent, fmt::format("Manager{}", info.ManagerID), at, kManagerRowSize);
    // Built inactive so that the components see the whole row when they wake.
    const bool wasActive = row->activeSelf();
    row->SetActive(false);

    const game::ManagerPicture portrait{design.Portrait, PortraitColor(info.ManagerID)};
    engine::Image* bg = ui::Panel(row, {.name = "BG",
                                        .size = kManagerRowSize,
                                        .color = palette::Cream,
                                        .radius = 22.0f,
                                        .blocksTaps = true});
    bg->outlineWidth = 3.0f;
    bg->outlineColor = palette::MeadowLight;
    GameObject* card = bg->gameObject();

    // The portrait on the left; the name, the level line and the stars on the right, above the
    // price button.
    constexpr float kLeft = -kManagerRowSize.x * 0.5f;
    constexpr float kRight = kManagerRowSize.x * 0.5f;
    // The row reaches from -310 to 310. Text starts at -160, which is 12 past the portrait's right
    // edge at -172, and is 456 wide, so it ends 14 short of the row's edge. Its centre, kTextX, is
    // 68.
    constexpr float kTextLeft = kLeft + 150.0f;
    constexpr float kTextWidth = kRight - 14.0f - kTextLeft;
    constexpr float kTextX = kTextLeft + kTextWidth * 0.5f;
    engine::Image* picture = ui::Picture(card, {.name = "Picture",
                                                .sprite = portrait.sprite,
                                                .at = {kLeft + 76, 0},
                                                .size = {124, 124},
                                                .fallback = portrait.color,
                                                .shape = engine::ImageShape::Circle,
                                                .blocksTaps = true});
    // The button sits on the picture's own node, which is why that picture blocks taps.
    engine::Button* details = picture->gameObject()->AddComponent<engine::Button>();
    // Without a portrait sprite the coloured circle carries the start of the manager's name, or
    // "?" when the name is empty.
    if (portrait.sprite.empty()) {
        ui::Label(picture->gameObject(), {.name = "Initial",
                                          .text = name.empty() ? "?" : name.substr(0, 1),
                                          .size = {100, 100},
                                          .fontSize = 52,
                                          .color = palette::White,
                                          .bold = true});
    }

    engine::Text* nameText = ui::Label(card, {.name = "Name",
                                              .text = name,
                                              .at = {kTextX, -84},
                                              .size = {kTextWidth, 40},
                                              .fontSize = 30,
                                              .align = engine::TextAlign::Left,
                                              .bold = true});
    engine::Text* multiplier = ui::Label(card, {.name = "Multiplier",
                                                .text = game::LocalisedText(K::MANAGER_DIA_AUTOCOLLECT),
                                                .at = {kTextX, -46},
                                                .size = {kTextWidth, 36},
                                                .fontSize = 26,
                                                .color = palette::InkSoft,
                                                .align = engine::TextAlign::Left});
    constexpr float kStars = 100.0f;
    ui::Panel(card, {.name = "StarsBack",
                     .at = {kTextLeft + kStars * 0.5f, 44},
                     .size = {kStars, 22},
                     .color = palette::CreamDark,
                     .radius = 11.0f});
    // Lies exactly over StarsBack, so fillAmount uncovers gold on the darker bar. It starts at 0,
    // which shows no stars until the ManagerUI sets it.
    engine::Image* stars = ui::Panel(card, {.name = "Stars",
                                            .at = {kTextLeft + kStars * 0.5f, 44},
                                            .size = {kStars, 22},
                                            .color = palette::Gold,
                                            .radius = 11.0f});
    stars->fillAmount = 0.0f;

    // The price button: what a press does ("Hire", "Upgrade") beside the currency icon, over the
    // price, which has the button's width for the longest scale word.
    constexpr engine::Vec2 kView{kRight - 14.0f - (kTextLeft + kStars + 16.0f), 132.0f};
    engine::Button* view = ui::MakeButton(card, {.name = "View",
                                                 .label = game::LocalisedText(K::MANAGER_DIA_UPGRADE),
                                                 .at = {kRight - 14.0f - kView.x * 0.5f, 38},
                                                 .size = kView,
                                                 .color = palette::Gold,
                                                 .textColor = palette::Ink,
                                                 .fontSize = 26});
    engine::Text* viewText = ui::ButtonLabel(view);
    viewText->SetBold(false);
    // The price text is kept to 68 of the button's 132 in height, so that two wrapped lines stay
    // clear of the caption, which is centred at kCaptionY = -66 + 28 = -38.
    viewText->transform().size = {kView.x - 16, 68};
    viewText->SetWrap(true);
    constexpr float kCaptionY = -kView.y * 0.5f + 28;
    engine::Text* viewCaption =
        ui::Label(view->gameObject(), {.name = "Caption",
                                       .text = game::LocalisedText(K::MANAGER_DIA_HIRE),
                                       .at = {24, kCaptionY},
                                       .size = {kView.x - 104, 44},
                                       .fontSize = 28,
                                       .bold = true});
    // The cash and gem icons share one place left of the caption. The icon ends at -112 and the
    // caption starts at -94. Both start hidden, and the ManagerUI receives their nodes to switch
    // between them.
    engine::Image* cash = ui::CashIcon(view->gameObject(), {-kView.x * 0.5f + 40, kCaptionY}, 36);
    cash->gameObject()->SetActive(false);
    engine::Image* gem = ui::GemIcon(view->gameObject(), {-kView.x * 0.5f + 40, kCaptionY}, 36);
    gem->gameObject()->SetName("DiamondIcon");
    gem->gameObject()->SetActive(false);

    // The design's record is written into the handler's own one, and this happens before the
    // ManagerUI is given the handler's record, so the UI never starts from an unfilled one.
    auto* handler = row->AddComponent<game::ManagerHandler>();
    *handler->ManagerInfo = info;
    auto* managerUi = row->AddComponent<game::ManagerUI>();
    managerUi->_upgrades = design._upgrades;
    managerUi->manager = handler->ManagerInfo;
    managerUi->managerName = nameText;
    managerUi->multiplierText = multiplier;
    managerUi->viewButtonText = viewText;
    managerUi->viewCaption = viewCaption;
    managerUi->viewButton = view;
    managerUi->diamondIcon = gem->gameObject();
    managerUi->CashIcon = cash->gameObject();
    managerUi->_starImage = stars;
    managerUi->_detailIcon = portrait;
    // These pictures pair a sprite path with a colour, in the same form as the portrait above. The
    // colours also tell the states apart: violet for gems, gold for cash, faded for the disabled
    // ones and green for a collected step.
    managerUi->_gemPrice = {"Managers/GemPrice", palette::Violet};
    managerUi->_gemPriceDisable = {"Managers/GemPriceDisable", palette::Faded};
    managerUi->_cashPrice = {"Managers/CashPrice", palette::Gold};
    managerUi->_cashPriceDisable = {"Managers/CashPriceDisable", palette::Faded};
    managerUi->_collectedShow = {"Managers/Collected", palette::MeadowDark};

    // Every row given this dialog points at the same widgets, so what the dialog shows belongs to
    // the row that wrote to it last. A row must fill it again each time it opens it.
    if (detailDialog) {
        managerUi->_dialogue = detailDialog;
        managerUi->_boxName = Part<engine::Text>(detailDialog, "Card/Content/Name");
        managerUi->_boxIcon = Part<engine::Image>(detailDialog, "Card/Content/Icon");
        managerUi->_boxRewardText = Part<engine::Text>(detailDialog, "Card/Content/Reward");
        // These arrays hold the addresses of the ManagerUI's fields, so that one loop can fill the
        // separately named fields by step. Entry i has to belong to kStepNames[i]; swapping two
        // entries would put one step's price on another's button.
        const std::array<engine::Ref<engine::Image>*, 4> prices{
            &managerUi->_unlockPrice, &managerUi->_upgrade1Price, &managerUi->_upgrade2Price,
            &managerUi->_upgrade3Price};
        const std::array<engine::Ref<engine::Text>*, 4> priceTexts{
            &managerUi->_unlockPriceText, &managerUi->_upgrade1PriceText, &managerUi->_upgrade2PriceText,
            &managerUi->_upgrade3PriceText};
        const std::array<engine::Ref<engine::Text>*, 4> marks{
            &managerUi->_collectedText, &managerUi->_collected1Text, &managerUi->_collected2Text,
            &managerUi->_collected3Text};
        const std::array<engine::Ref<engine::Text>*, 3> profits{&managerUi->_upgrade1ProfitText,
                                                                &managerUi->_upgrade2ProfitText,
                                                                &managerUi->_upgrade3ProfitText};
        for (size_t i = 0; i < 4; ++i) {
            *prices[i] = Part<engine::Image>(detailDialog, StepPath(i, "Price"));
            *priceTexts[i] = Part<engine::Text>(detailDialog, StepPath(i, "Price/Text"));
            *marks[i] = Part<engine::Text>(detailDialog, StepPath(i, "Price/Bought"));
            // The hire step has a fixed line and no profit field, so the levels are shifted down
            // by one: step 1, "Level1", goes to profits[0], which is _upgrade1ProfitText.
            if (i > 0) *profits[i - 1] = Part<engine::Text>(detailDialog, StepPath(i, "Profit"));
        }
    }

    // The picture shows the details; the row's price button buys straight away.
    const engine::Ref<game::ManagerUI> rowUi(managerUi);
    // Both handlers go through a Ref, so a press does nothing once the row's ManagerUI is gone. In
    // each of them the setter runs before the action, so that the action already finds the flag
    // set for the way it was reached.
    details->onClick.Add([rowUi] {
        if (game::ManagerUI* u = rowUi.Get()) {
            u->SetUnlockMangerFromManagersPanel_Flase();
            u->ViewManager();
        }
    });
    view->onClick.Add([rowUi] {
        if (game::ManagerUI* u = rowUi.Get()) {
            u->SetUnlockMangerFromManagersPanel();
            u->UnlockManager();
        }
    });

    // Needs the record, the upgrades and the widgets assigned above, so it must stay after them.
    // Running it before the row is switched back on means the row first appears with its real
    // state.
    managerUi->UpdateUI();
    // Restores the state the node had when it was created instead of forcing it on.
    row->SetActive(wasActive);
    return row;
}

}  // namespace scene

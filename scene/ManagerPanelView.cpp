#include "scene/ManagerPanelView.h"

#include <fmt/format.h>

#include <array>
#include <string>

#include "engine/Debug.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/audio/SoundCues.h"
#include "game/business/ManagerHandler.h"
#include "game/business/ManagerUI.h"
#include "scene/UiKit.h"

namespace scene {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace palette = ui::palette;

constexpr std::array<const char*, 4> kStepNames = {"Hire", "Level1", "Level2", "Level3"};
// Hiring brings the manager to level 1, as its row counts, so the upgrades are levels 2 to 4.
constexpr std::array<const char*, 4> kStepTitles = {"Hire", "Level 2", "Level 3", "Level 4"};

// A portrait colour per manager, so that the rows tell apart without pictures.
engine::Color PortraitColor(int id) {
    static constexpr std::array<uint32_t, 8> kColors = {0xE57373, 0x64B5F6, 0xFFB74D, 0x81C784,
                                                        0xBA68C8, 0x4DB6AC, 0xF06292, 0xA1887F};
    return engine::Color::Hex(kColors[static_cast<size_t>(id < 0 ? -id : id) % kColors.size()]);
}

template <class T>
T* Part(GameObject* root, std::string_view path) {
    GameObject* o = root ? root->Find(path) : nullptr;
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (!c) engine::Debug::LogError(fmt::format("Manager detail dialog: '{}' is missing", path));
    return c;
}

std::string StepPath(size_t step, std::string_view leaf) {
    return fmt::format("Card/Content/{}/{}", kStepNames[step], leaf);
}

}  // namespace

GameObject* BuildManagerDetailDialog(GameObject* parent) {
    GameObject* root = ui::Node(parent, "ManagerDetailDialog", {0, 0}, {720, 1280});
    ui::Panel(root, "Overlay", {0, 0}, {720, 1280}, palette::Overlay, 0.0f, true);
    ui::DialogParts card = ui::Dialog(root, "Card", "Manager", kManagerDetailCardSize);
    const engine::Ref<GameObject> self(root);
    card.close->onClick.Add([self] {
        game::SoundCues::Play(game::SoundCue::ClickFX);
        if (GameObject* dialog = self.Get()) dialog->SetActive(false);
    });

    GameObject* content = card.content;  // 600 x 860, centred
    ui::Picture(content, "Icon", "", {0, -340}, {150, 150}, palette::Grey, engine::ImageShape::Circle);
    ui::Label(content, "Name", "", {0, -235}, {560, 50}, 36, palette::Ink, engine::TextAlign::Center, true);
    ui::Label(content, "Reward", "Auto collect", {0, -185}, {560, 40}, 28, palette::InkSoft);

    // Each step: its title and profit on the left, its price button on the right with the
    // currency icon beside a price that fits the longest scale word on a line of its own.
    constexpr float kRow = 590.0f;
    constexpr float kTitle = 170.0f;
    constexpr engine::Vec2 kPrice{kRow - kTitle - 30.0f, 96.0f};
    const float titleX = -kRow * 0.5f + 10 + kTitle * 0.5f;
    const float priceX = kRow * 0.5f - 10 - kPrice.x * 0.5f;
    for (size_t i = 0; i < kStepNames.size(); ++i) {
        const float y = -85.0f + 125.0f * static_cast<float>(i);
        GameObject* row =
            ui::Panel(content, kStepNames[i], {0, y}, {kRow, 112}, palette::CreamDark, 20.0f)->gameObject();
        ui::Label(row, "Title", kStepTitles[i], {titleX, -24}, {kTitle, 40}, 28, palette::Ink,
                  engine::TextAlign::Left, true);
        ui::Label(row, "Profit", i == 0 ? "Auto collect" : "Profit", {titleX, 22}, {kTitle, 40}, 24,
                  palette::InkSoft, engine::TextAlign::Left);
        engine::Button* price =
            ui::MakeButton(row, "Price", "", {priceX, 0}, kPrice, palette::Gold, palette::Ink);
        engine::Text* priceText = ui::ButtonLabel(price);
        priceText->SetBold(false);
        priceText->transform().localPosition = {26, 0};
        priceText->transform().size = {kPrice.x - 76, kPrice.y - 8};
        // The dialog is shared: the row that fills it shows the icon of the step's currency.
        ui::CashIcon(price->gameObject(), {-kPrice.x * 0.5f + 32, 0}, 40)->gameObject()->SetActive(false);
        ui::GemIcon(price->gameObject(), {-kPrice.x * 0.5f + 32, 0}, 40)->gameObject()->SetActive(false);
        engine::Text* mark =
            ui::Label(price->gameObject(), "Bought", i == 0 ? "Hired" : "Bought", {0, 0},
                      {kPrice.x - 20, kPrice.y - 8}, 30, palette::White, engine::TextAlign::Center, true);
        mark->gameObject()->SetActive(false);
    }
    root->SetActive(false);
    return root;
}

GameObject* BuildManagerRow(GameObject* parent, const game::ManagerDesign& design, GameObject* detailDialog,
                            Vec2 at) {
    const game::ManagerModel& info = design.Info;
    const std::string name = info.ManagerName.value_or("");
    GameObject* row = ui::Node(parent, fmt::format("Manager{}", info.ManagerID), at, kManagerRowSize);
    // Built inactive so that the components see the whole row when they wake.
    const bool wasActive = row->activeSelf();
    row->SetActive(false);

    const game::ManagerPicture portrait{design.Portrait, PortraitColor(info.ManagerID)};
    engine::Image* bg = ui::Panel(row, "BG", {0, 0}, kManagerRowSize, palette::Cream, 22.0f, true);
    bg->outlineWidth = 3.0f;
    bg->outlineColor = palette::MeadowLight;
    GameObject* card = bg->gameObject();

    // The portrait on the left; the name, the level line and the stars on the right, above the
    // price button.
    constexpr float kLeft = -kManagerRowSize.x * 0.5f;
    constexpr float kRight = kManagerRowSize.x * 0.5f;
    constexpr float kTextLeft = kLeft + 150.0f;
    constexpr float kTextWidth = kRight - 14.0f - kTextLeft;
    constexpr float kTextX = kTextLeft + kTextWidth * 0.5f;
    engine::Image* picture = ui::Picture(card, "Picture", portrait.sprite, {kLeft + 76, 0}, {124, 124},
                                         portrait.color, engine::ImageShape::Circle, true);
    engine::Button* details = picture->gameObject()->AddComponent<engine::Button>();
    if (portrait.sprite.empty()) {
        ui::Label(picture->gameObject(), "Initial", name.empty() ? "?" : name.substr(0, 1), {0, 0},
                  {100, 100}, 52, palette::White, engine::TextAlign::Center, true);
    }

    engine::Text* nameText = ui::Label(card, "Name", name, {kTextX, -84}, {kTextWidth, 40}, 30, palette::Ink,
                                       engine::TextAlign::Left, true);
    engine::Text* multiplier = ui::Label(card, "Multiplier", "Auto collect", {kTextX, -46}, {kTextWidth, 36},
                                         26, palette::InkSoft, engine::TextAlign::Left);
    constexpr float kStars = 100.0f;
    ui::Panel(card, "StarsBack", {kTextLeft + kStars * 0.5f, 44}, {kStars, 22}, palette::CreamDark, 11.0f);
    engine::Image* stars =
        ui::Panel(card, "Stars", {kTextLeft + kStars * 0.5f, 44}, {kStars, 22}, palette::Gold, 11.0f);
    stars->fillAmount = 0.0f;

    // The price button: what a press does ("Hire", "Upgrade") beside the currency icon, over the
    // price, which has the button's width for the longest scale word.
    constexpr engine::Vec2 kView{kRight - 14.0f - (kTextLeft + kStars + 16.0f), 132.0f};
    engine::Button* view = ui::MakeButton(card, "View", "", {kRight - 14.0f - kView.x * 0.5f, 38}, kView,
                                          palette::Gold, palette::Ink, 26);
    engine::Text* viewText = ui::ButtonLabel(view);
    viewText->SetBold(false);
    viewText->transform().size = {kView.x - 16, 68};
    viewText->SetWrap(true);
    constexpr float kCaptionY = -kView.y * 0.5f + 28;
    engine::Text* viewCaption =
        ui::Label(view->gameObject(), "Caption", "Hire", {24, kCaptionY}, {kView.x - 104, 44}, 28,
                  palette::Ink, engine::TextAlign::Center, true);
    engine::Image* cash = ui::CashIcon(view->gameObject(), {-kView.x * 0.5f + 40, kCaptionY}, 36);
    cash->gameObject()->SetActive(false);
    engine::Image* gem = ui::GemIcon(view->gameObject(), {-kView.x * 0.5f + 40, kCaptionY}, 36);
    gem->gameObject()->SetName("DiamondIcon");
    gem->gameObject()->SetActive(false);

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
    managerUi->_gemPrice = {"Managers/GemPrice", palette::Violet};
    managerUi->_gemPriceDisable = {"Managers/GemPriceDisable", palette::Faded};
    managerUi->_cashPrice = {"Managers/CashPrice", palette::Gold};
    managerUi->_cashPriceDisable = {"Managers/CashPriceDisable", palette::Faded};
    managerUi->_collectedShow = {"Managers/Collected", palette::MeadowDark};

    if (detailDialog) {
        managerUi->_dialogue = detailDialog;
        managerUi->_boxName = Part<engine::Text>(detailDialog, "Card/Content/Name");
        managerUi->_boxIcon = Part<engine::Image>(detailDialog, "Card/Content/Icon");
        managerUi->_boxRewardText = Part<engine::Text>(detailDialog, "Card/Content/Reward");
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
            if (i > 0) *profits[i - 1] = Part<engine::Text>(detailDialog, StepPath(i, "Profit"));
        }
    }

    // The picture shows the details; the row's price button buys straight away.
    const engine::Ref<game::ManagerUI> rowUi(managerUi);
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

    managerUi->UpdateUI();
    row->SetActive(wasActive);
    return row;
}

}  // namespace scene

#include "scene/MoneyTreeView.h"

#include "engine/widgets/Animation.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "game/core/DesignerData.h"
#include "game/core/GameConstants.h"
#include "game/screen/AchievementUI.h"
#include "game/screen/MoneyTreeHandler.h"
#include "game/screen/MoneyTreeUi.h"
#include "game/screen/UnlockTree.h"

namespace scene {
namespace {

using engine::GameObject;
namespace pal = ui::palette;

// Below the menu button, at the left of the top bar and on the band under it: every part of
// the business column holds controls, so the tree has a place of its own.
constexpr engine::Vec2 kTreeSize{130, 126};
constexpr engine::Vec2 kLabelSize{170, 36};
constexpr int kCashNotes = 5;

// The bottom edge of the top bar, relative to the main screen's centre.
float TopBarBottom(GameObject* screenObject) {
    if (const GameObject* top = screenObject->Find("TopBar"))
        return top->transform.localPosition.y + top->transform.size.y * 0.5f;
    return -kSceneHeight * 0.5f;
}

}  // namespace

GameObject* BuildMoneyTree(const DialogContext& c) {
    const game::MoneyTreeDesign& design = c.data->MoneyTree;
    GameObject* screenObject = c.screen->gameObject();

    const float shelfTop = TopBarBottom(screenObject);
    ui::Panel(screenObject, {.name = "MoneyTreeShelf",
                             .at = {0, shelfTop + kMoneyTreeShelf * 0.5f},
                             .size = {kSceneWidth, kMoneyTreeShelf},
                             .color = pal::MeadowDark,
                             .radius = 0.0f})
        ->gameObject()
        ->SetSiblingIndex(c.panels->GetSiblingIndex());
    // At the right, under the settings button: the gems stand under the menu button at the left.
    const engine::Vec2 treeAt{kSceneWidth * 0.5f - 8 - kTreeSize.x * 0.5f,
                              shelfTop + kMoneyTreeShelf - 2 - kTreeSize.y * 0.5f};
    GameObject* tree = ui::Node(screenObject, "MoneyTree", treeAt, kTreeSize);
    tree->SetSiblingIndex(c.panels->GetSiblingIndex());  // under the dialogs
    auto* handler = tree->AddComponent<game::MoneyTreeHandler>();
    handler->MoneyTreeInfo->_landNumber = design._landNumber;
    handler->MoneyTreeInfo->_profitPower = design._profitPower;

    auto* picture = ui::Node(tree, "Picture", {0, 0}, {120, 120});
    auto* art = picture->AddComponent<engine::Image>();
    art->sprite = "art/creatures/money_tree";
    art->color = pal::White;
    art->raycastTarget = false;

    auto* cash = ui::Node(tree, "CashAnimation", {0, 0}, {kTreeSize.x, kTreeSize.y});
    for (int i = 0; i < kCashNotes; ++i) {
        const float x = -48.0f + 24.0f * static_cast<float>(i);
        const float y = -50.0f + 12.0f * static_cast<float>(i % 3);
        auto* note = ui::Node(cash, "Cash" + std::to_string(i), {x, y}, {30, 30});
        auto* img = note->AddComponent<engine::Image>();
        img->sprite = "art/ui/cash";
        img->color = pal::White;
        img->raycastTarget = false;
    }
    cash->SetActive(false);

    // The label stands on the band beside the tree: above it is the settings button.
    auto* bar =
        ui::Panel(tree, {.name = "ProfitBar",
                         .at = {-kTreeSize.x * 0.5f - 6 - kLabelSize.x * 0.5f, kTreeSize.y * 0.5f - 21},
                         .size = kLabelSize,
                         .color = pal::Gold});
    bar->raycastTarget = false;
    // By its key: it follows the language, the stored one at the start included.
    engine::Text* label = ui::Label(bar->gameObject(), {.name = "ProfitText",
                                                        .key = game::GameConstants::MONEYTREE_TAPTOEARN,
                                                        .size = {kLabelSize.x - 8, 34},
                                                        .fontSize = 24,
                                                        .bold = true});

    auto* anim = tree->AddComponent<engine::Animation>();
    anim->AddClip(std::string(game::MoneyTreeUi::kIdleClip), design.swaySeconds, true);
    anim->AddClip(std::string(game::MoneyTreeUi::kShakeClip), design.shakeSeconds);

    auto* tapUi = tree->AddComponent<game::MoneyTreeUi>();
    tapUi->_profitText = label;
    tapUi->_profitBarImage = bar->gameObject();
    tapUi->cashAnimation = cash;
    tapUi->_treeAnimation = anim;
    tapUi->treePicture = picture;
    tapUi->swayDegrees = design.swayDegrees;
    tapUi->shakeDegrees = design.shakeDegrees;
    // The award check raises the alert itself for each row it opens, so the tree need not.
    tapUi->AvailableTapAchievements = [] {
        game::AchievementUI::CheckTapAchievements();
        return false;
    };

    // The press reaches the tree before the click: the first tap of a streak already counts.
    auto* button = tree->AddComponent<engine::Button>();
    button->onPress.Add([tapUi] { tapUi->ButtonClicked(true); });
    button->onRelease.Add([tapUi] { tapUi->ButtonClicked(false); });
    button->onClick.Add([tapUi] { tapUi->ProfitButtonClicked(); });
    tree->SetActive(false);

    GameObject* unlock = ui::Node(screenObject, "UnlockTree", {0, 0}, {0, 0});
    unlock->AddComponent<game::UnlockTree>()->moneyTree = tree;
    unlock->SetActive(false);  // the tutorial shows it when it introduces the tree
    return tree;
}

}  // namespace scene

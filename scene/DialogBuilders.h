#pragma once
// The dialogs of the game scene, one builder per dialog (each in a file of its own), and the
// small helpers they share. A builder makes its dialog's objects, puts its controller on the
// dialog's root and registers it with the main screen under its state.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "game/screen/DialogState.h"
#include "game/screen/GameUI.h"
#include "scene/UiKit.h"

namespace game {
class AdsManager;
class BusinessHandler;
class PersistData;
struct DesignerData;
}  // namespace game

namespace scene {

inline constexpr float kSceneWidth = 720.0f;
inline constexpr float kSceneHeight = 1280.0f;

// What the dialog builders build on.
struct DialogContext {
    engine::GameObject* canvas = nullptr;  // the scene's root: dialogs shown directly, over everything
    engine::GameObject* panels = nullptr;  // DialogPanels: the dialogs opened by the dialog state
    // The meadow: creatures and birds fly here, over the business column and under the bars
    // and the dialogs, so that they never cover a control the player needs.
    engine::GameObject* meadow = nullptr;
    game::GameUI* screen = nullptr;
    // What the builders hand the main screen; the scene wires it once everything is built.
    game::GameUI::Parts* wiring = nullptr;
    const game::DesignerData* data = nullptr;
    game::PersistData* persist = nullptr;
    game::AdsManager* ads = nullptr;  // the store's and the rewards' controller
    std::vector<game::BusinessHandler*> businesses;  // in the column's order
};

void Bind(engine::Button* button, std::function<void()> action);

// A vertical list inside a clipped viewport; returns the content object.
engine::GameObject* ScrollList(engine::GameObject* parent, std::string_view name, engine::Vec2 at,
                               engine::Vec2 size, float contentHeight,
                               engine::ScrollView** viewOut = nullptr);

// The y of row i of a list of rows of height h, inside content of the given height.
float RowY(size_t i, float h, float contentHeight);

// A dialog under DialogPanels, named after its state, closed through the main screen, with
// its controller registered for the state and its title read by its language-file key.
template <class Controller>
struct StateDialogParts {
    ui::DialogParts parts;
    Controller* dialog = nullptr;
};
ui::DialogParts StateDialogFrame(const DialogContext& c, game::State state, std::string_view titleKey,
                                 engine::Vec2 size);
template <class Controller>
StateDialogParts<Controller> StateDialog(const DialogContext& c, game::State state, std::string_view titleKey,
                                         engine::Vec2 size) {
    StateDialogParts<Controller> d{StateDialogFrame(c, state, titleKey, size), nullptr};
    d.dialog = d.parts.root->template AddComponent<Controller>();
    c.screen->RegisterDialog(state, d.dialog);
    return d;
}
// A dialog shown directly over the whole scene: a dimmed holder with a card, closed by its
// close control. The holder is returned inactive.
ui::DialogParts DirectDialogFrame(const DialogContext& c, std::string_view name, engine::Vec2 size,
                                  engine::GameObject** holderOut);
// A direct dialog with one line and an OK button, both closing it.
struct NoticeParts {
    engine::GameObject* holder = nullptr;
    ui::DialogParts parts;
    engine::Text* line = nullptr;
    engine::Button* ok = nullptr;
};
NoticeParts NoticeDialog(const DialogContext& c, std::string_view name);

// The one line (by its key) of a dialog whose content comes with a later piece of the game.
void ComingLater(const ui::DialogParts& d, std::string_view lineKey);

// The dialogs, in the order they are built.
// Returns the managers' detail dialog, which the scene keeps above the managers panel.
engine::GameObject* BuildManagersDialog(const DialogContext& c);
void BuildUpgradesDialog(const DialogContext& c);
void BuildWelcomeBackDialog(const DialogContext& c);
void BuildTravelDialog(const DialogContext& c);
void BuildMenuDialog(const DialogContext& c);
void BuildStoreDialog(const DialogContext& c);
void BuildAchievementsDialog(const DialogContext& c);
void BuildAdsPopupDialog(const DialogContext& c);
void BuildOfferPackDialog(const DialogContext& c);
void BuildSettingsDialog(const DialogContext& c);
void BuildLanguagesDialog(const DialogContext& c);
// The play-games service's screens; after the achievements, whose rows it lists.
void BuildLeaderboardDialog(const DialogContext& c);
// Shown directly over the whole scene.
void BuildUnlockOfferDialog(const DialogContext& c);
void BuildMilestoneDialog(const DialogContext& c);
void BuildCongratulationDialog(const DialogContext& c);
// The desktop's own ad break, payment sheet, exit dialog and toast, over everything.
void BuildAdBreakDialog(const DialogContext& c);
void BuildPaymentSheetDialog(const DialogContext& c);
void BuildExitDialog(const DialogContext& c);
// The consent screen: over everything at a start that asks for an answer.
void BuildConsentScreen(const DialogContext& c);

}  // namespace scene

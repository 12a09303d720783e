/*
 * Builds the exit dialog and the toast that goes with it, both hidden until needed.
 * DirectDialogFrame makes the card and its holder, the game::ExitDialog controller goes on the
 * holder, and the two buttons call its Stay and Quit. The toast hangs on the canvas and not on the
 * holder, so it can show while the dialog is hidden; the controller gets it through its toast
 * field.
 */
#include "game/ui/ExitDialog.h"

#include "game/core/GameConstants.h"
#include "game/locale/TextKey.h"
#include "game/ui/Toast.h"
#include "scene/DialogBuilders.h"

namespace scene {

namespace {

namespace pal = ui::palette;

// A short message low over the game: no taps taken, play goes on under it.
game::Toast* BuildToast(const DialogContext& c) {
    // The box covers y 316 to 428, which leaves it above the notification bar (from 442) and the
    // bottom bar (from 510).
    auto* face = ui::Panel(c.canvas, {.name = "Toast",
                                      .at = {0, 372},
                                      .size = {620, 112},
                                      .color = pal::InkDeep.WithAlpha(232),
                                      .radius = 32.0f});
    face->outlineWidth = 3.0f;
    face->outlineColor = pal::Gold;
    auto* toast = face->gameObject()->AddComponent<game::Toast>();
    toast->message = ui::Label(face->gameObject(),
                               {.name = "Text", .size = {580, 96}, .fontSize = 30, .color = pal::White});
    toast->message->SetWrap(true);
    face->gameObject()->SetActive(false);
    return toast;
}

}  // namespace

void BuildExitDialog(const DialogContext& c) {
    using K = game::GameConstants;
    engine::GameObject* holder = nullptr;
    // Its close control hides it: the player stays.
    ui::DialogParts d = DirectDialogFrame(c, "ExitDialog", {560, 460}, &holder);
    auto* exit = holder->AddComponent<game::ExitDialog>();
    game::TextKey::Show(d.title, K::EXIT_DIA_TEXT);
    ui::Picture(d.content,
                {.name = "Picture", .sprite = ui::art::MoneyTree, .at = {0, -62}, .size = {150, 150}});
    auto* stay = ui::MakeButton(d.content, {.name = "StayButton",
                                            .key = K::EXIT_DIA_STAY,
                                            .at = {-124, 110},
                                            .size = {220, ui::kMinTapSize},
                                            .color = pal::Meadow});
    auto* quit = ui::MakeButton(d.content, {.name = "QuitButton",
                                            .key = K::EXIT_DIA_QUIT,
                                            .at = {124, 110},
                                            .size = {220, ui::kMinTapSize},
                                            .color = pal::Berry});
    // The plain controller pointer can be captured because the buttons sit inside the holder that
    // carries it.
    Bind(stay, [exit] { exit->Stay(); });
    Bind(quit, [exit] { exit->Quit(); });
    exit->toast = BuildToast(c);
}

}  // namespace scene

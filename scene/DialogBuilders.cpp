/*
 * Holds the shared pieces the dialog builders are made from: button binding, scrolling lists and
 * two kinds of dialog frame. A state dialog sits under the panels object, carries the name of its
 * game state and closes through the main screen. A direct dialog sits on the canvas in a
 * full-screen holder that blocks taps, and closing it hides that holder. Both kinds come back
 * hidden, for the caller to fill.
 */
#include "scene/DialogBuilders.h"

#include "engine/widgets/RectMask.h"
#include "game/core/GameConstants.h"
#include "game/effects/DeactivateGameObject.h"

namespace scene {

namespace pal = ui::palette;

// Actions add up: binding a button that already has one, such as a frame's close control, keeps
// the earlier action.
void Bind(engine::Button* button, std::function<void()> action) {
    button->onClick.Add(std::move(action));
}

// Returns the content, not the viewport, so that rows added by the caller are clipped by the mask
// and move with the scroll. viewOut may be null when the caller does not need the view.
engine::GameObject* ScrollList(engine::GameObject* parent, std::string_view name, engine::Vec2 at,
                               engine::Vec2 size, float contentHeight, engine::ScrollView** viewOut) {
    auto* viewport = ui::Node(parent, name, at, size);
    viewport->AddComponent<engine::RectMask>();
    auto* content = ui::Node(viewport, "Content", {0, 0}, {size.x, contentHeight});
    auto* scroll = viewport->AddComponent<engine::ScrollView>();
    scroll->content = content;
    scroll->contentHeight = contentHeight;
    if (viewOut) *viewOut = scroll;
    return content;
}

// Gives the centre of row i, measured from the content's centre. With h = 100 and contentHeight =
// 300, rows 0, 1 and 2 lie at -100, 0 and 100.
float RowY(size_t i, float h, float contentHeight) {
    return -contentHeight * 0.5f + h * (static_cast<float>(i) + 0.5f);
}

ui::DialogParts StateDialogFrame(const DialogContext& c, game::State state, std::string_view titleKey,
                                 engine::Vec2 size) {
    auto parts = ui::Dialog(c.panels, game::StateName(state), titleKey, size);
    // The close control closes every dialog through the main screen.
    auto* closer = parts.close->gameObject()->AddComponent<game::DeactivateGameObject>();
    Bind(parts.close, [closer] { closer->DisablingGameObject(); });
    parts.root->SetActive(false);
    return parts;
}

ui::DialogParts DirectDialogFrame(const DialogContext& c, std::string_view name, engine::Vec2 size,
                                  engine::GameObject** holderOut) {
    auto* holder = ui::Panel(c.canvas, {.name = name,
                                        .size = {kSceneWidth, kSceneHeight},
                                        .color = pal::Overlay,
                                        .radius = 0.0f,
                                        .blocksTaps = true})
                       ->gameObject();
    // The title key is left empty; a caller that wants a title sets it on the returned parts.
    auto d = ui::Dialog(holder, "Card", "", size);
    // The component goes on the holder, not the card, so the dimmed backdrop and its tap blocking
    // vanish together with the card. Callers fetch it again to bind their own closing buttons.
    auto* hider = holder->AddComponent<game::DeactivateGameObject>();
    Bind(d.close, [hider] { hider->DisableCurrentGO(); });
    holder->SetActive(false);
    *holderOut = holder;
    return d;
}

NoticeParts NoticeDialog(const DialogContext& c, std::string_view name) {
    NoticeParts n;
    n.parts = DirectDialogFrame(c, name, {580, 440}, &n.holder);
    // The line has no key, so its text is left to the caller, through the returned parts.
    n.line = ui::Label(n.parts.content, {.name = "Text", .at = {0, -30}, .size = {520, 160}, .fontSize = 32});
    n.line->SetWrap(true);
    n.ok = ui::MakeButton(n.parts.content, {.name = "OkButton",
                                            .key = game::GameConstants::POPUP_OK,
                                            .at = {0, 110},
                                            .size = {260, ui::kMinTapSize},
                                            .color = pal::Meadow});
    auto* hider = n.holder->GetComponent<game::DeactivateGameObject>();
    Bind(n.ok, [hider] { hider->DisableCurrentGO(); });
    return n;
}

void ComingLater(const ui::DialogParts& d, std::string_view lineKey) {
    ui::Label(d.content, {.name = "Info",
                          .key = lineKey,
                          .size = {d.content->transform.size.x - 40, 200},
                          .fontSize = 30,
                          .color = pal::InkSoft})
        ->SetWrap(true);
}

}  // namespace scene

/*
 * Builds the full-screen ad break: a top strip with header, countdown and the close and skip
 * buttons, a card with three faces, a reward banner and a progress bar. It only lays the parts out
 * and hands them to the AdBreakDialog component on the holder, which gets the taps through
 * CloseEarly and Skip. The whole tree is hidden at the end.
 */
#include "game/services/AdBreakDialog.h"

#include "game/core/GameConstants.h"
#include "scene/DialogBuilders.h"

namespace scene {

namespace {

namespace pal = ui::palette;
using K = game::GameConstants;

// One face of the card: a picture that bobs, a title and a line about the game.
engine::GameObject* Face(engine::GameObject* card, std::string_view name, std::string_view sprite,
                         std::string_view titleKey, std::string_view textKey) {
    // The face is 600 by 810 in a card of 640 by 850, so it keeps a margin of 20 on each side.
    // From its centre, the picture spans y -340 to 0, the title 48 to 112 and the text 125 to 295;
    // a taller part would run into the next.
    auto* face = ui::Node(card, name, {0, 0}, {600, 810});
    ui::Picture(face, {.name = "Picture", .sprite = sprite, .at = {0, -170}, .size = {340, 340}});
    ui::Label(
        face,
        {.name = "Title", .key = titleKey, .at = {0, 80}, .size = {560, 64}, .fontSize = 40, .bold = true});
    ui::Label(face, {.name = "Text",
                     .key = textKey,
                     .at = {0, 210},
                     .size = {540, 170},
                     .fontSize = 32,
                     .color = pal::InkSoft})
        ->SetWrap(true);
    // Each face fills the same place on the card, so all start hidden and one can be shown at a
    // time.
    face->SetActive(false);
    return face;
}

}  // namespace

void BuildAdBreakDialog(const DialogContext& c) {
    // Covers the scene and blocks taps, so that the screen behind can't be used during a break.
    auto* holder = ui::Panel(c.canvas, {.name = "AdBreak",
                                        .size = {kSceneWidth, kSceneHeight},
                                        .color = pal::MeadowLight,
                                        .radius = 0.0f,
                                        .blocksTaps = true})
                       ->gameObject();
    auto* dialog = holder->AddComponent<game::AdBreakDialog>();

    ui::Panel(holder, {.name = "TopStrip",
                       .at = {0, -580},
                       .size = {kSceneWidth, 120},
                       .color = pal::MeadowDark,
                       .radius = 0.0f});
    // One header in the same place for each kind of break; the card shows the one it runs.
    const auto header = [holder](std::string_view name, std::string_view key) {
        // Both headers stay active here and lie on top of each other, so one has to be switched
        // off before the break is shown.
        return ui::Label(holder, {.name = name,
                                  .key = key,
                                  .at = {0, -580},
                                  .size = {380, 64},
                                  .fontSize = 36,
                                  .color = pal::White,
                                  .bold = true})
            ->gameObject();
    };
    dialog->videoHeader = header("VideoHeader", K::ADBREAK_VIDEO);
    dialog->breakHeader = header("BreakHeader", K::ADBREAK_BREAK);
    // A circle of 96 centred at x -290, so it ends at -242 and stays clear of the header, which
    // starts at -190.
    auto* badge =
        ui::Panel(holder, {.name = "Countdown", .at = {-290, -580}, .size = {96, 96}, .color = pal::Gold});
    badge->shape = engine::ImageShape::Circle;
    badge->outlineWidth = 4.0f;
    badge->outlineColor = pal::GoldDark;
    dialog->countdownText = ui::Label(badge->gameObject(), {.name = "Text",
                                                            .at = {0, 0},
                                                            .size = {80, 64},
                                                            .fontSize = 44,
                                                            .color = pal::InkDeep,
                                                            .bold = true});

    auto* close = ui::MakeButton(holder, {.name = "CloseButton",
                                          .at = {290, -580},
                                          .size = {ui::kMinTapSize, ui::kMinTapSize},
                                          .color = pal::Berry});
    auto* closeImage = close->GetComponent<engine::Image>();
    closeImage->sprite = std::string(ui::art::Close);
    closeImage->shape = engine::ImageShape::Circle;
    // The raw pointer relies on the button being a child of the holder that carries the dialog; a
    // button moved out of that tree could outlive it.
    Bind(close, [dialog] { dialog->CloseEarly(); });
    dialog->closeControl = close->gameObject();
    // Spans x 184 to 340 and so covers the place of the close button, centred at 290. Showing both
    // at once would stack them.
    auto* skip = ui::MakeButton(holder, {.name = "SkipButton",
                                         .key = K::ADBREAK_SKIP,
                                         .at = {262, -580},
                                         .size = {156, ui::kMinTapSize},
                                         .color = pal::Cream,
                                         .textColor = pal::Ink,
                                         .fontSize = 32});
    Bind(skip, [dialog] { dialog->Skip(); });
    dialog->skipControl = skip->gameObject();

    // Spans y -455 to 395, between the strip, which ends at -520, and the reward banner, which
    // starts at 428.
    auto* card = ui::Panel(
        holder, {.name = "Card", .at = {0, -30}, .size = {640, 850}, .color = pal::Cream, .radius = 28.0f});
    card->outlineWidth = 4.0f;
    card->outlineColor = pal::MeadowDark;
    // The order here is the order in which the dialog sees the faces; a new one is added as
    // another entry, built by the same helper.
    dialog->faces = {
        Face(card->gameObject(), "Tip", ui::art::Bulb, K::ADBREAK_TIP_TITLE, K::ADBREAK_TIP_TEXT),
        Face(card->gameObject(), "Business", ui::art::VillageBakery, K::ADBREAK_BUSINESS_TITLE,
             K::ADBREAK_BUSINESS_TEXT),
        Face(card->gameObject(), "Tree", ui::art::MoneyTree, K::ADBREAK_TREE_TITLE, K::ADBREAK_TREE_TEXT)};

    // Spans y 428 to 524, in the gap between the card and the progress bar at 562. Hidden until
    // the reward is earned, so the gap is empty at first.
    auto* earned = ui::Panel(
        holder,
        {.name = "RewardEarned", .at = {0, 476}, .size = {520, 96}, .color = pal::Gold, .radius = 48.0f});
    earned->outlineWidth = 4.0f;
    earned->outlineColor = pal::GoldDark;
    ui::Label(earned->gameObject(), {.name = "Text",
                                     .key = K::ADBREAK_REWARD,
                                     .size = {480, 80},
                                     .fontSize = 40,
                                     .color = pal::InkDeep,
                                     .bold = true});
    earned->gameObject()->SetActive(false);
    dialog->rewardEarned = earned->gameObject();

    auto* track = ui::Panel(
        holder,
        {.name = "Progress", .at = {0, 576}, .size = {600, 28}, .color = pal::MeadowDark, .radius = 14.0f});
    // The fill has the full size of its track and is cut by fillAmount, so progress is set as a
    // share from 0 to 1 and not as a width. It starts empty.
    auto* fill = ui::Panel(track->gameObject(),
                           {.name = "Fill", .size = {600, 28}, .color = pal::Gold, .radius = 14.0f});
    fill->fillAmount = 0.0f;
    dialog->progressFill = fill;

    // Hides everything at once. The headers, the countdown and both buttons are still active
    // themselves, so they appear with the holder unless they are switched off.
    holder->SetActive(false);
}

}  // namespace scene

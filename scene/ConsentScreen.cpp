/*
 * Builds the consent screen: a full-screen panel that holds a card with a heading, a scrolling
 * text and the accept, decline and privacy buttons. The widgets and the two privacy links are
 * handed to the game::Consent component on the panel, and the buttons only pass their taps on to
 * it. The three buttons start hidden and the text starts as a loading line. Unlike the frames for
 * ordinary dialogs, the panel is left active once it is built.
 */
#include "game/core/GameConstants.h"
#include "game/services/Consent.h"
#include "platform/PrivacyPages.h"
#include "scene/DialogBuilders.h"

namespace scene {

namespace {
namespace pal = ui::palette;
using K = game::GameConstants;
}  // namespace

void BuildConsentScreen(const DialogContext& c) {
    // Over the whole scene, taking every tap: nothing beneath it can be used before an answer.
    auto* holder = ui::Panel(c.canvas, {.name = "ConsentScreen",
                                        .size = {kSceneWidth, kSceneHeight},
                                        .color = pal::InkDeep.WithAlpha(200),
                                        .radius = 0.0f,
                                        .blocksTaps = true})
                       ->gameObject();
    auto* consent = holder->AddComponent<game::Consent>();
    const platform::PrivacyPages pages = platform::PrivacyPages::Current();
    // Both links come from the platform's current privacy pages and are set before any button is
    // bound, so a tap on the privacy button finds them in place.
    consent->privacyLink = pages.privacyLink;
    consent->privacyTextLink = pages.privacyTextLink;

    constexpr engine::Vec2 kCard{640, 1000};
    ui::DialogParts d = ui::Dialog(holder, "Card", K::CONSENT_HEADING, kCard);
    // Only an answer closes it.
    d.close->gameObject()->SetActive(false);
    // The title takes the card's width less 30 pixels on each side: 640 - 60 = 580, the same width
    // as the text panel below it.
    d.title->gameObject()->transform.size = {kCard.x - 60, 64};
    consent->Heading = d.title;

    // Positions count from the content's centre with y growing downwards, so -contentHeight / 2 is
    // the top edge. A centre 330 below it and a height of 640 put the text panel from 10 to 650
    // pixels under that edge.
    const float contentHeight = d.content->transform.size.y;
    auto* body = ui::Panel(d.content, {.name = "TextPanel",
                                       .at = {0, -contentHeight * 0.5f + 330},
                                       .size = {kCard.x - 60, 640},
                                       .color = pal::White,
                                       .radius = 18.0f});
    // A long text scrolls inside the panel; the screen fits the list to the text it shows.
    constexpr engine::Vec2 kList{kCard.x - 80, 600};
    engine::ScrollView* list = nullptr;
    // The list is 560 by 600 inside the 580 by 640 panel. Its content starts exactly as tall as
    // its viewport, so the loading line has nothing to scroll.
    engine::GameObject* listContent =
        ScrollList(body->gameObject(), "TextList", {0, 0}, kList, kList.y, &list);
    // The component gets the scroll view as well as the label, since a longer text needs a taller
    // content height.
    consent->textScroll = list;
    consent->mText = ui::Label(listContent, {.name = "Text",
                                             .key = K::CONSENT_LOADING,
                                             .size = {kList.x - 20, kList.y},
                                             .fontSize = 30,
                                             .align = engine::TextAlign::Left});
    consent->mText->SetWrap(true);

    // Measured up from the bottom edge: the answers' centres lie 170 above it and, being 96 tall,
    // they cover 122 to 218. The privacy button, 116 lower, has its centre 54 above the edge.
    const float buttonsY = contentHeight * 0.5f - 170;
    // The two answers are 272 wide with centres at -148 and 148, so their inner edges lie at -12
    // and 12, which leaves a gap of 24.
    auto* accept = ui::MakeButton(d.content, {.name = "AcceptButton",
                                              .key = K::CONSENT_ACCEPT,
                                              .at = {-148, buttonsY},
                                              .size = {272, 96},
                                              .color = pal::Meadow,
                                              .textColor = pal::InkDeep,
                                              .fontSize = 32});
    auto* decline = ui::MakeButton(d.content, {.name = "DeclineButton",
                                               .key = K::CONSENT_DECLINE,
                                               .at = {148, buttonsY},
                                               .size = {272, 96},
                                               .color = pal::CreamDark,
                                               .textColor = pal::InkDeep,
                                               .fontSize = 32});
    auto* privacy = ui::MakeButton(d.content, {.name = "PrivacyPolicyButton",
                                               .key = K::CONSENT_PRIVACY,
                                               .at = {0, buttonsY + 116},
                                               .size = {420, ui::kMinTapSize},
                                               .color = pal::Violet,
                                               .fontSize = 28});
    consent->AcceptButton = accept->gameObject();
    consent->DeclineButton = decline->gameObject();
    consent->PrivacyPolicyButton = privacy->gameObject();
    // Until a text shows, there is nothing to answer.
    consent->AcceptButton->SetActive(false);
    consent->DeclineButton->SetActive(false);
    consent->PrivacyPolicyButton->SetActive(false);

    // The handlers copy the two pointers rather than hold on to the context, which need not
    // outlive this call. The component sits on the panel above the buttons. Each handler reports
    // the click to the main screen first and then passes the choice on.
    game::GameUI* screen = c.screen;
    Bind(accept, [screen, consent] {
        screen->ButtonClicked();
        consent->ConsentAccepted();
    });
    Bind(decline, [screen, consent] {
        screen->ButtonClicked();
        consent->ConsentDeclined();
    });
    Bind(privacy, [screen, consent] {
        screen->ButtonClicked();
        consent->PrivacyPolicy();
    });
}

}  // namespace scene

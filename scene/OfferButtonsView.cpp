/*
 * Builds the row of three offer buttons and the boost countdown, then hands them to the screen's
 * TimedOffers component. BuildOfferButtons finds the foot of the top bar with TopBarBottom, lays a
 * scene-sized node under the dialogs and calls OfferButton once per offer; a tap goes straight to
 * a GameUI method. Buttons and countdown are built inactive, so nothing shows until something
 * activates them. The dialog panels must exist beforehand, since the sibling index is read from
 * them, and so must the bar if the row is to stand below it.
 */
#include "scene/OfferButtonsView.h"

#include "engine/widgets/Animation.h"
#include "engine/widgets/Image.h"
#include "game/core/DesignerData.h"
#include "game/core/GameConstants.h"
#include "game/effects/ComeOutSlide.h"
#include "game/effects/PressScale.h"
#include "game/locale/TextKey.h"
#include "game/screen/OfferDesign.h"
#include "game/screen/TimedOffers.h"
#include "scene/MoneyTreeView.h"

namespace scene {
namespace {

using engine::GameObject;
namespace pal = ui::palette;
using K = game::GameConstants;

constexpr float kFace = ui::kMinTapSize;  // the round face
constexpr engine::Vec2 kLabel{0, 36};     // the label under it: its height; its width is the button's
constexpr float kComeOutSeconds = 0.45f;  // the slide in from the left

// Positions are in design units from the scene's left edge; OfferButton turns them into offsets
// from the centre, which is what the nodes use.
struct OfferButtonDef {
    std::string_view name;
    std::string_view sprite;
    engine::Color face;
    engine::Color labelColor;
    float x = 0;      // centre, from the left edge of the scene
    float width = 0;  // of the label; the face is round
};

struct OfferButtonParts {
    GameObject* root = nullptr;
    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
};

// A round face with its picture and a label across its foot, both taking the taps; it starts
// hidden and slides in from beyond the left edge when it comes out.
OfferButtonParts OfferButton(GameObject* parent, float shelfTop, const OfferButtonDef& def) {
    OfferButtonParts b;
    // Nodes are placed from the scene's centre, so half the scene width comes off: a centre at 96
    // lands 96 right of the left edge.
    const float x = def.x - kSceneWidth * 0.5f;
    auto* face = ui::Panel(parent, {.name = def.name,
                                    .at = {x, shelfTop + 4 + kFace * 0.5f},
                                    .size = {kFace, kFace},
                                    .color = def.face,
                                    .blocksTaps = true});
    face->shape = engine::ImageShape::Circle;
    face->outlineWidth = 4.0f;
    face->outlineColor = pal::Cream;
    b.root = face->gameObject();
    ui::Picture(b.root, {.name = "Icon", .sprite = def.sprite, .at = {0, -6}, .size = {58, 58}});
    // The pill's centre lies 4 below the face's lower edge, so with a height of 36 it covers the
    // last 14 of the face and hangs 22 below it. The icon sits 6 above the middle to leave it
    // room.
    auto* pill = ui::Panel(b.root, {.name = "LabelPill",
                                    .at = {0, kFace * 0.5f + 4},
                                    .size = {def.width, kLabel.y},
                                    .color = def.labelColor,
                                    .radius = kLabel.y * 0.5f,
                                    .blocksTaps = true});
    pill->outlineWidth = 3.0f;
    pill->outlineColor = pal::Cream;
    b.label = ui::Label(pill->gameObject(), {.name = "Text",
                                             .size = {def.width - 12, kLabel.y - 4},
                                             .fontSize = 24,
                                             .color = pal::White,
                                             .bold = true});
    b.button = b.root->AddComponent<engine::Button>();
    b.root->AddComponent<game::PressScale>();
    auto* anim = b.root->AddComponent<engine::Animation>();
    anim->AddClip(std::string(game::TimedOffers::kComeOutL), kComeOutSeconds);
    auto* slide = b.root->AddComponent<game::ComeOutSlide>();
    slide->clip = std::string(game::TimedOffers::kComeOutL);
    // For the gem button this is 96 + 176 = 272: from there the centre starts at -176 and the
    // label, 88 to each side, ends at -88, fully outside the scene.
    slide->Distance = def.x + def.width;  // from just beyond the left edge
    b.root->SetActive(false);
    return b;
}

// The y axis grows downwards from the centre, and a position is the middle of its node, so adding
// half the height gives the lower edge. Without a bar the result is the scene's top edge, and the
// row moves up there.
float TopBarBottom(GameObject* screenObject) {
    if (const GameObject* top = screenObject->Find("TopBar"))
        return top->transform.localPosition.y + top->transform.size.y * 0.5f;
    return -kSceneHeight * 0.5f;
}

}  // namespace

void BuildOfferButtons(const DialogContext& c) {
    game::GameUI* screen = c.screen;
    game::TimedOffers* offers = screen->Offers();
    // Without the component there is nothing to hold the buttons, so none are built.
    if (!offers) return;
    const game::OfferDesign& design = c.data->Sections.Get<game::OfferDesign>();
    offers->AdsDelay = design.AdsDelay;
    offers->specialOfferDelay = design.specialOfferDelay;

    GameObject* screenObject = screen->gameObject();
    const float shelfTop = TopBarBottom(screenObject);
    GameObject* band = ui::Node(screenObject, "OfferButtons", {0, 0}, {kSceneWidth, kSceneHeight});
    // Taking the panels' index pushes the dialogs one place up. The money tree's shelf is inserted
    // the same way, so it has to be built first; built later, it would land between this node and
    // the dialogs and cover the buttons.
    band->SetSiblingIndex(c.panels->GetSiblingIndex());  // over the band, under the dialogs

    // The gem button's label is the longest ("Get 5 Gems"): it takes the widest place.
    const OfferButtonParts gem = OfferButton(band, shelfTop,
                                             {.name = "GemButton",
                                              .sprite = ui::art::Video,
                                              .face = pal::Violet,
                                              .labelColor = pal::Violet,
                                              .x = 96,
                                              .width = 176});
    // The handler captures the screen pointer itself, not the context, so it does not depend on
    // `c` living past this call.
    Bind(gem.button, [screen] { screen->AdsVideoToGemsClicked(); });
    offers->_gemButton = gem.root;
    offers->_gemsButtonText = gem.label;
    // The text takes the gem count as its argument; it is 0 at build time, and the label has just
    // been handed to the offers component.
    game::TextKey::Show(gem.label, K::OFFER_GETGEMS, {game::TextKey::Arg::Value(0)});

    const OfferButtonParts boost = OfferButton(band, shelfTop,
                                               {.name = "ProfitButtonL",
                                                .sprite = ui::art::Boost,
                                                .face = pal::GoldDark,
                                                .labelColor = pal::GoldDark,
                                                .x = 240,
                                                .width = 104});
    Bind(boost.button, [screen] { screen->AdsVideoToProfitClicked(); });
    offers->_profitbuttonL = boost.root;
    offers->_profitButtonText = boost.label;
    game::TextKey::Show(boost.label, K::OFFER_BOOST);

    // The three labels fill the left part of the band with gaps of 4: gem 8 to 184, boost 188 to
    // 292, special 296 to 392. That last edge is kOfferButtonsRight, so a change of x or width
    // here must keep the constant in step.
    const OfferButtonParts special = OfferButton(band, shelfTop,
                                                 {.name = "SpecialOfferL",
                                                  .sprite = ui::art::Gift,
                                                  .face = pal::Berry,
                                                  .labelColor = pal::Berry,
                                                  .x = 344,
                                                  .width = 96});
    Bind(special.button, [screen] { screen->SpecialOfferButtonClicked(); });
    offers->_specialOfferL = special.root;
    game::TextKey::Show(special.label, K::OFFER_SPECIAL);

    // The boost's countdown: on the band right under the income, between the buttons and the
    // tree, shown while a boost runs.
    auto* countdown = ui::Panel(
        band, {.name = "ProfitImage",
               .at = {(kOfferButtonsRight + 6 + 186 * 0.5f) - kSceneWidth * 0.5f, shelfTop + 8 + 26},
               .size = {186, 52},
               .color = pal::Gold,
               .radius = 26.0f});
    // The countdown's centre is at 392 + 6 + 93 = 491 in design units, so it spans 398 to 584 and
    // starts 8 below the bar.
    countdown->outlineWidth = 3.0f;
    countdown->outlineColor = pal::Cream;
    offers->ProfitText = ui::Label(
        countdown->gameObject(),
        {.name = "ProfitText", .size = {176, 46}, .fontSize = 26, .color = pal::InkDeep, .bold = true});
    countdown->gameObject()->SetActive(false);
    offers->profitImage = countdown->gameObject();
}

}  // namespace scene

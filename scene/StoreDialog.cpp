/*
 * Builds the store dialog: two tabs over two pages of pack rows, one for gems and one for cash.
 * While building, the price labels, pages and tab icons are handed to the context's AdsManager,
 * and the tab faces and pages to the StoreDialog component. A tap goes the other way: its handler
 * finds AdsManager::Instance and asks it to switch the tab, buy a pack or give the free cash. The
 * gems page is the one open at the start.
 */
#include "game/services/StoreDialog.h"

#include <string>

#include "game/core/GameConstants.h"
#include "game/core/MoneyFormat.h"
#include "game/locale/EnglishTexts.h"
#include "game/locale/TextKey.h"
#include "game/services/AdsManager.h"
#include "game/services/PopulateInApCash.h"
#include "scene/DialogBuilders.h"
#include "scene/StorePacks.h"

namespace scene {

namespace {

namespace pal = ui::palette;
using K = game::GameConstants;

constexpr engine::Vec2 kSize{660, 960};
// Five rows fill a page exactly: their centres run from -264 to 264 in steps of 132, and half a
// row more at each end gives -324 to 324, the page's height of 648. A taller row or step needs a
// taller page.
constexpr float kRowHeight = 120.0f;
constexpr float kRowStep = 132.0f;

struct Row {
    engine::GameObject* row = nullptr;
    engine::Text* amount = nullptr;
    engine::Button* button = nullptr;
};

// A pack: its picture, what it holds, and its buy button, whose label is the price.
Row PackRow(engine::GameObject* page, std::string_view name, float y, std::string_view sprite,
            engine::Color face, engine::Color buttonColor) {
    Row r;
    r.row = ui::Panel(page,
                      {.name = name, .at = {0, y}, .size = {600, kRowHeight}, .color = face, .radius = 22.0f})
                ->gameObject();
    // Across the 600 wide row the picture ends at -208, the text box runs from -200 to 124 and the
    // button from 132 to 292, so widening one part means moving its neighbours.
    ui::Picture(r.row, {.name = "Picture", .sprite = sprite, .at = {-252, 0}, .size = {88, 88}});
    r.amount = ui::Label(r.row, {.name = "AmountText",
                                 .at = {-38, 0},
                                 .size = {324, 100},
                                 .fontSize = 34,
                                 .color = pal::Ink,
                                 .bold = true});
    r.amount->SetWrap(true);
    r.button =
        ui::MakeButton(r.row, {.name = "BuyButton",
                               .label = game::LocalisedText(K::STORE_DIA_NOPRICE),  // until the prices come
                               .at = {212, 0},
                               .size = {160, ui::kMinTapSize},
                               .color = buttonColor,
                               .fontSize = 28});
    // A price is one line ("USD 19.99"); a longer one shrinks rather than breaks.
    engine::Text* price = ui::ButtonLabel(r.button);
    price->SetWrap(false);
    price->SetBestFit(true, ui::kMinTextSize);
    return r;
}

// A tab: its face lights up while its page shows; its icon is AdsManager's tab image.
engine::Image* Tab(engine::GameObject* content, std::string_view name, float x, std::string_view key,
                   std::string_view sprite, engine::Button** buttonOut) {
    auto* b = ui::MakeButton(content, {.name = name,
                                       .key = key,
                                       .at = {x, -362},
                                       .size = {290, 96},
                                       .color = pal::CreamDark,
                                       .textColor = pal::Ink,
                                       .fontSize = 34});
    engine::Text* label = ui::ButtonLabel(b);
    // MakeButton's label fills the whole button; moved and narrowed, it spans -50 to 130 and
    // clears the icon, which ends at -54.
    label->transform().localPosition = {40, 0};
    label->transform().size = {180, 84};
    *buttonOut = b;
    return ui::Picture(b->gameObject(), {.name = "Icon", .sprite = sprite, .at = {-92, 0}, .size = {76, 76}});
}

}  // namespace

void BuildStoreDialog(const DialogContext& c) {
    auto [d, store] =
        StateDialog<game::StoreDialog>(c, game::State::PurchasingPanel, K::STORE_DIA_TITLE, kSize);
    // May be null; the rows and tabs are built all the same, and just the hand-over of labels,
    // pages and icons is skipped.
    game::AdsManager* ads = c.ads;
    engine::GameObject* content = d.content;

    engine::Button* gemsTab = nullptr;
    engine::Button* cashTab = nullptr;
    engine::Image* gemsIcon = Tab(content, "GemsTab", -150, K::STORE_DIA_GEMS, ui::art::TabGemsOn, &gemsTab);
    engine::Image* cashIcon = Tab(content, "CashTab", 150, K::STORE_DIA_CASH, ui::art::TabCashOff, &cashTab);
    Bind(gemsTab, [] {
        // Looked up at each tap rather than captured while building, so a tap with no manager does
        // nothing.
        if (game::AdsManager* a = game::AdsManager::Instance) a->GemsSelected();
    });
    Bind(cashTab, [] {
        if (game::AdsManager* a = game::AdsManager::Instance) a->CashSelected();
    });

    // The pages, below the tabs; each asks for its prices again whenever it shows.
    auto* gemsPage = ui::Node(content, "GemsPanel", {0, 24}, {620, 648});
    gemsPage->AddComponent<game::PopulateInApCash>();
    auto* cashPage = ui::Node(content, "CashPanel", {0, 24}, {620, 648});
    cashPage->AddComponent<game::PopulateInApCash>();
    // Goes with the icons above, gems on and cash off, and with the gold face set below; to open
    // on cash, all of these must change together.
    cashPage->SetActive(false);

    // Gems: products 0 to 3, bought by BuyBundle(1..4).
    constexpr std::string_view kGemArt[] = {ui::art::Gems1, ui::art::Gems2, ui::art::Gems3, ui::art::Gems4};
    for (int i = 0; i < 4; ++i) {
        const float y = -264.0f + kRowStep * static_cast<float>(i);  // as the cash page's rows
        Row r = PackRow(gemsPage, "GemPack" + std::to_string(i + 1), y, kGemArt[i], pal::White, pal::Violet);
        game::TextKey::Show(r.amount, K::STORE_DIA_GEMSAMOUNT,
                            {game::TextKey::Arg::Value(kGemPacks[static_cast<size_t>(i)])});
        // Bundles count from 1 while the arrays count from 0: the first row has i = 0, shows
        // kGemPacks[0], which is 50 gems, and buys bundle 1. The handler keeps its own copy, as i
        // is gone by the time of a tap.
        const int bundle = i + 1;
        Bind(r.button, [bundle] {
            if (game::AdsManager* a = game::AdsManager::Instance) a->BuyBundle(bundle);
        });
        if (ads) ads->gemsButtonsText[static_cast<size_t>(i)] = ui::ButtonLabel(r.button);
    }

    // Cash: first the free cash for a video, then products 5 to 8, bought by BuyCashBundle(5..8).
    Row video = PackRow(cashPage, "FreeCashRow", -264, ui::art::Video, pal::MeadowLight, pal::Violet);
    video.amount->SetText(game::MoneyFormat::Default(ads ? ads->storeCash : 40000.0));  // what it pays
    video.amount->transform().localPosition = {-38, -20};
    video.amount->transform().size = {324, 64};
    ui::Label(video.row, {.name = "FreeText",
                          .key = K::STORE_DIA_FREECASH,
                          .at = {-38, 32},
                          .size = {324, 44},
                          .fontSize = 24,
                          .color = pal::InkDeep});
    // This row is paid for by watching, so its button drops the no-price text that PackRow gave
    // it, and its label is not handed to the AdsManager among the prices.
    game::TextKey::Show(ui::ButtonLabel(video.button), K::STORE_DIA_WATCH);
    Bind(video.button, [] {
        if (game::AdsManager* a = game::AdsManager::Instance) a->GetCash();
    });
    constexpr std::string_view kCashArt[] = {ui::art::Cash1, ui::art::Cash2, ui::art::Cash3, ui::art::Cash4};
    for (int i = 0; i < 4; ++i) {
        // Place 0 is the video row's, so pack i stands at place i + 1: i = 0 gives -132 and i = 3
        // gives 264.
        const float y = -264.0f + kRowStep * static_cast<float>(i + 1);
        Row r =
            PackRow(cashPage, "CashPack" + std::to_string(i + 1), y, kCashArt[i], pal::White, pal::Meadow);
        r.amount->SetText(game::MoneyFormat::Default(kCashPacks[static_cast<size_t>(i)]));
        // The product number and the label's slot differ: i = 0 buys product 5, while its price
        // label goes to cashButtonsText[0].
        const int bundle = i + kFirstCashProduct;
        Bind(r.button, [bundle] {
            if (game::AdsManager* a = game::AdsManager::Instance) a->BuyCashBundle(bundle);
        });
        if (ads) ads->cashButtonsText[static_cast<size_t>(i)] = ui::ButtonLabel(r.button);
    }

    store->gemsTabFace = gemsTab->GetComponent<engine::Image>();
    store->cashTabFace = cashTab->GetComponent<engine::Image>();
    store->gemsPage = gemsPage;
    store->cashPage = cashPage;
    store->selectedColor = pal::Gold;
    store->unselectedColor = pal::CreamDark;
    store->gemsTabFace->color = pal::Gold;

    if (ads) {
        ads->gemsPanel = gemsPage;
        ads->CashPanel = cashPage;
        ads->gemsButton = gemsIcon;
        ads->cashButton = cashIcon;
        ads->gemsSelectedSprite = std::string(ui::art::TabGemsOn);
        ads->gemsUnselectedSprite = std::string(ui::art::TabGemsOff);
        ads->cashSelectedSprite = std::string(ui::art::TabCashOn);
        ads->cashUnselectedSprite = std::string(ui::art::TabCashOff);
        // Shown from the start, so that a new player finds it; the ad rewards decide from then on.
        ads->cashVideoAdButton = video.row;
    }
    c.wiring->purchasingPanel = d.root;
}

}  // namespace scene

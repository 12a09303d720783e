// The whole game scene laid out as it is drawn, in each language that has its file, with the
// real fonts at a full and a half window scale: the main screen with its column at several scroll positions,
// then every dialog in turn (its lists scrolled the same way). Every money label holds the widest amount with
// the longest scale word. No text may run over its box nor hold a letter that no font has (a box), and no two
// controls that take taps may overlap in one view: a tap there would be a guess. Controls under an open
// dialog's overlay and parts of a list scrolled out of its mask are not in the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <unicode/utf8.h>

#include "app/FontLibrary.h"
#include "app/TextCache.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/PointerHandler.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "game/business/ManagerHandler.h"
#include "game/business/ManagerUI.h"
#include "game/core/GameConstants.h"
#include "game/core/PersistData.h"
#include "game/locale/TextKey.h"
#include "game/screen/DialogState.h"
#include "game/screen/GameUI.h"
#include "game/screen/TimedOffers.h"
#include "game/screen/UnlockOfferDialog.h"
#include "game/services/AdsManager.h"
#include "game/services/Consent.h"
#include "platform/AdService.h"
#include "platform/DeviceHelper.h"
#include "platform/PurchaseService.h"
#include "tests/app/LeaderboardLook.h"
#include "tests/app/LookScene.h"

namespace app {
namespace {

using engine::GameObject;
using testing::LookScene;

constexpr float kScrollPositions[] = {1.0f, 0.75f, 0.5f, 0.25f, 0.0f};

std::string PathOf(const GameObject* o) {
    std::string path = o->name();
    for (const GameObject* a = o->parent(); a && a->parent(); a = a->parent()) path = a->name() + "/" + path;
    return path;
}

bool IsAncestor(const GameObject* a, const GameObject* of) {
    for (const GameObject* p = of->parent(); p; p = p->parent())
        if (p == a) return true;
    return false;
}

void Walk(GameObject* o, const std::function<void(GameObject*)>& visit) {
    if (!o->activeInHierarchy()) return;
    visit(o);
    for (size_t i = 0; i < o->childCount(); ++i) Walk(o->GetChild(i), visit);
}

// The part of the object's rectangle that its masks leave on screen, in window pixels.
PixelRect VisiblePixels(const LookScene& s, const GameObject* o) {
    PixelRect r = s.renderer->viewport().ToPixels(o->transform.WorldRect());
    for (const GameObject* a = o->parent(); a; a = a->parent()) {
        if (auto* m = a->GetComponent<engine::RectMask>(); m && m->enabled())
            r = r.Intersect(s.renderer->viewport().ToPixels(a->transform.WorldRect()));
    }
    return r;
}

// The dialogs: those opened by the dialog state, under DialogPanels, and those shown directly
// over the whole scene.
std::vector<GameObject*> Dialogs(const LookScene& s) {
    std::vector<GameObject*> out;
    GameObject* panels = s.Find("GameUI/DialogPanels");
    for (size_t i = 0; i < panels->childCount(); ++i)
        if (panels->GetChild(i)->name() != "OverlayImage") out.push_back(panels->GetChild(i));
    GameObject* root = s.Root();
    for (size_t i = 0; i < root->childCount(); ++i)
        if (!root->GetChild(i)->activeSelf()) out.push_back(root->GetChild(i));
    return out;
}

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Every amount of money a label shows, and every label whose place is for money, gets the
// widest amount; the words around an amount stay.
void WidestMoney(GameObject* view) {
    static const std::set<std::string, std::less<>> kMoneyNames = {"CurrentBalanceText", "BuyButtonText",
                                                                   "StoreProfitText",    "NextProfitText",
                                                                   "StoreCostText",      "CostText"};
    // With its scale word, or with the blank that an amount below a million ends in.
    static const std::regex kAmount("\\$ [0-9][0-9.,]*( [a-z]+| )?");
    const std::string money = testing::LongestMoney();
    const std::string managerButton = testing::LongestManagerButton();
    Walk(view, [&](GameObject* o) {
        auto* t = o->GetComponent<engine::Text>();
        if (!t) return;
        const std::string path = PathOf(o);
        if (t->text().find('$') != std::string::npos) {
            t->SetText(std::regex_replace(t->text(), kAmount, money));
        } else if (o->name() == "BalancePerSecondText") {
            t->SetText(money + "/Sec");
        } else if (path.find("/ManagerList/") != std::string::npos && EndsWith(path, "/View/Text")) {
            t->SetText(managerButton);
        } else if (kMoneyNames.contains(o->name()) || EndsWith(path, "/Price/Text") ||
                   (path.find("/UpgradeList/") != std::string::npos && EndsWith(path, "/BuyButton/Text"))) {
            t->SetText(money);
        }
    });
}

void ScrollAll(GameObject* view, float position) {
    Walk(view, [&](GameObject* o) {
        if (auto* list = o->GetComponent<engine::ScrollView>()) list->SetVerticalNormalizedPosition(position);
    });
}

// What was found, with the scroll positions it was found at.
using Findings = std::map<std::string, std::vector<float>>;  // -1: a view that does not scroll

// Every text of the view that shows, laid out by the drawing's own text cache.
void TextsOverflowing(LookScene& s, GameObject* view, float where, Findings& out) {
    const float scale = s.scale;
    Walk(view, [&](GameObject* o) {
        auto* t = o->GetComponent<engine::Text>();
        if (!t || !t->enabled() || t->text().empty() || t->color().a == 0) return;
        if (VisiblePixels(s, o).Empty()) return;  // scrolled out of its list
        const engine::Rect rect = o->transform.WorldRect();
        const engine::Vec2 lossy = o->transform.LossyScale();
        const engine::Vec2 room{rect.w / std::max(std::fabs(lossy.x), 1e-4f) * scale,
                                rect.h / std::max(std::fabs(lossy.y), 1e-4f) * scale};
        const TextTexture& drawn = s.renderer->texts().Get(*t, scale, room);
        for (int32_t i = 0; i < static_cast<int32_t>(t->text().size());) {
            UChar32 c = 0;
            U8_NEXT(reinterpret_cast<const uint8_t*>(t->text().data()), i,
                    static_cast<int32_t>(t->text().size()), c);
            if (c != '\n' &&
                s.renderer->fonts().FaceOf(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c), drawn.bold) < 0) {
                std::ostringstream line;
                line << PathOf(o) << " '" << t->text() << "' shows U+" << std::hex << std::uppercase << c
                     << " as a box";
                out[line.str()].push_back(where);
            }
        }
        const int roomW = static_cast<int>(std::ceil(room.x)), roomH = static_cast<int>(std::ceil(room.y));
        if (!drawn.fits || drawn.width > roomW + 1 || drawn.height > roomH + 1) {
            std::ostringstream line;
            line << PathOf(o) << " '" << t->text() << "' is " << drawn.width << "x" << drawn.height << " at "
                 << drawn.pixelSize << " px in a box of " << roomW << "x" << roomH;
            out[line.str()].push_back(where);
        }
    });
}

// An object that takes taps, and the object whose handler answers them.
struct Control {
    GameObject* object;
    GameObject* handler;
    PixelRect shown;
};

GameObject* HandlerOf(GameObject* o) {
    for (; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->enabled() && dynamic_cast<engine::PointerHandler*>(c.get())) return o;
    return nullptr;
}

// Buttons and tap-taking images that lead to one. An image that takes taps for no handler is a
// surface that stops taps (a card, an overlay), not a control.
std::vector<Control> Controls(const LookScene& s, GameObject* view) {
    std::vector<Control> out;
    Walk(view, [&](GameObject* o) {
        bool takes = false;
        for (const auto& c : o->components()) {
            if (!c->enabled()) continue;
            if (auto* img = dynamic_cast<engine::Image*>(c.get()); img && img->raycastTarget) takes = true;
            if (dynamic_cast<engine::PointerHandler*>(c.get())) takes = true;
        }
        GameObject* handler = takes ? HandlerOf(o) : nullptr;
        if (!handler) return;
        const PixelRect shown = VisiblePixels(s, o);
        if (!shown.Empty()) out.push_back({o, handler, shown});
    });
    return out;
}

void ControlsOverlapping(const LookScene& s, GameObject* view, float where, Findings& out) {
    const std::vector<Control> controls = Controls(s, view);
    // A control the player cannot reach: partly out of the window.
    const PixelRect window{0, 0, s.canvas.width(), s.canvas.height()};
    for (const Control& c : controls) {
        if (c.shown.Intersect(window) == c.shown) continue;
        std::ostringstream line;
        line << PathOf(c.object) << " lies partly out of the window";
        out[line.str()].push_back(where);
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Control& a = controls[i];
            const Control& b = controls[j];
            if (a.handler == b.handler || IsAncestor(a.handler, b.handler) ||
                IsAncestor(b.handler, a.handler))
                continue;
            if (IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object)) continue;
            const PixelRect both = a.shown.Intersect(b.shown);
            if (both.Empty()) continue;
            std::ostringstream line;
            line << PathOf(a.object) << " and " << PathOf(b.object) << " overlap by " << both.w << "x"
                 << both.h << " px";
            out[line.str()].push_back(where);
        }
    }
}

enum class Check { TextsFit, ControlsApart };
void PrintTo(Check c, std::ostream* os) {
    *os << (c == Check::TextsFit ? "texts" : "controls");
}

GameObject* OpenDialog(LookScene& s, std::string_view name) {
    for (GameObject* d : Dialogs(s)) {
        if (d->name() != name) continue;
        d->SetActive(true);
        return d;
    }
    ADD_FAILURE() << name << " is not a dialog of the scene";
    return s.Root();
}

// Opened as a player opens it, so that it shows that manager.
GameObject* OpenManagerDetail(LookScene& s, int manager) {
    s.Click("GameUI/BottomBar/ManagersButton");
    s.Seconds(1.0);
    s.Click(testing::ManagerRowPath(manager, "BG/Picture"));
    return s.Find("GameUI/DialogPanels/ManagerDetailDialog");
}

// The offer for the seventh business: it shows one of its two buttons, by the gems there are.
GameObject* OpenUnlockOffer(LookScene& s, int gems) {
    game::GameHandler::instance->SetGems(gems);
    auto* offer = game::GameUI::instance->Dialog<game::UnlockOfferDialog>(game::State::UnlockByGemsOffer);
    EXPECT_NE(offer, nullptr);
    if (offer) offer->Offer(7);
    return s.Find("UnlockByGemsAndCashDialog");
}

// The store on its cash page.
GameObject* OpenStoreCash(LookScene& s) {
    GameObject* store = OpenDialog(s, "PurchasingPanel");
    s.Click("GameUI/DialogPanels/PurchasingPanel/Content/CashTab");
    return store;
}

// A break as the ad service shows it, some seconds in.
GameObject* OpenAdBreak(LookScene& s, platform::AdBreak::Kind kind, double after) {
    auto* presenter = engine::Services::Get<platform::AdBreakPresenter>();
    EXPECT_NE(presenter, nullptr);
    if (presenter)
        presenter->Present({.kind = kind, .seconds = 5.0f, .skipAfter = 3.0f}, [](platform::AdBreakEnd) {});
    s.Seconds(after);
    return s.Find("AdBreak");
}

// The sheet for a product whose store gives a long title and price.
GameObject* OpenPaymentSheet(LookScene& s) {
    platform::Product p;
    p.definition.id = "meadowmere.cash100000000";
    p.metadata = {99.99, "1,234,567.99", "IDR", "100000000 Cash for the whole meadow, a pack to grow on"};
    auto* sheet = engine::Services::Get<platform::PaymentSheetPresenter>();
    EXPECT_NE(sheet, nullptr);
    if (sheet) sheet->Present(p, [](platform::PaymentAnswer) {});
    return s.Find("PaymentSheet");
}

GameObject* OpenToast(LookScene& s) {
    engine::Services::Get<platform::DeviceHelper>()->ShowToast("No video is available, please try later.");
    return s.Find("Toast");
}

// Ad rewards for the offers' pop-ups.
game::AdsManager* OfferRewards() {
    return game::AdsManager::Instance;
}

// The consent screen over the game, showing `text` as a fetched text (the built-in one when empty).
GameObject* OpenConsent(LookScene& s, const std::string& text) {
    GameObject* screen = s.Find("ConsentScreen");
    screen->SetActive(true);
    auto* consent = screen->GetComponent<game::Consent>();
    consent->PolicyText = text;
    consent->ShowPolicyText();
    return screen;
}

// Paragraphs of every width of word, wide capitals among them.
std::string LongPrivacyText() {
    std::string text;
    for (int i = 0; i < 14; ++i)
        text +=
            "WE KEEP WHAT YOU DO IN MEADOWMERE ON THIS COMPUTER. With your consent, the ads you see "
            "may be chosen for you; without it they are not. Mmm, wow: many wide words, M W M W.\n";
    return text;
}

// A view of the scene and how it comes up, from the game some minutes in
// (PlayToSixBusinessesAndTwoManagers).
struct View {
    std::string name;
    std::function<GameObject*(LookScene&)> open;
};
void PrintTo(const View& v, std::ostream* os) {
    *os << v.name;
}

View Dialog(const char* name) {
    return {name, [name](LookScene& s) { return OpenDialog(s, name); }};
}

const View kViews[] = {
    {"Main", [](LookScene& s) { return s.Root(); }},
    // The businesses without a manager wait to be collected.
    {"MainWaitingToCollect",
     [](LookScene& s) {
         s.Seconds(15.0);
         EXPECT_TRUE(s.Find(testing::BusinessPath(3, "PurchasedPanel/BigPanel/ProgressBar/CollectButton"))
                         ->activeInHierarchy());
         return s.Root();
     }},
    // Short of cash, the next business offers itself for cash and gems.
    {"MainWithAnOffer",
     [](LookScene& s) {
         game::GameHandler::instance->SetBalance(10.0);
         GameObject* offer = s.Find(testing::BusinessPath(7, "PurchasePanel/UnlockBusinessButton"));
         for (int i = 0; i < 600 && !offer->activeInHierarchy(); ++i) s.Seconds(1.0);
         EXPECT_TRUE(offer->activeInHierarchy());
         return s.Root();
     }},
    // The timed offer buttons out, and a boost counting down under the income.
    {"MainWithOffers",
     [](LookScene& s) {
         for (const char* b : {"GemButton", "ProfitButtonL", "SpecialOfferL"})
             s.Find(std::string("GameUI/OfferButtons/") + b)->SetActive(true);
         game::TimedOffers* offers = game::GameUI::instance->Offers();
         game::TextKey::Show(offers->_gemsButtonText.Get(), game::GameConstants::OFFER_GETGEMS,
                             {game::TextKey::Arg::Value(5)});
         offers->_isGettingAdsProfit = true;
         offers->Timer = 75 * 60;  // the widest countdown: with its hours
         offers->ShowBoost();
         return s.Root();
     }},
    {"MainWithNotification",
     [](LookScene& s) {
         s.Find("GameUI/NotificationBar")->SetActive(true);
         return s.Root();
     }},
    Dialog("ManagerPanel"),
    Dialog("UpgradePanel"),
    Dialog("WelcomeBackPanel"),
    Dialog("TravelPanel"),
    Dialog("MenuPopup"),
    Dialog("PurchasingPanel"),
    {"PurchasingPanelCash", OpenStoreCash},
    Dialog("AchievementsPanel"),
    // The pop-ups as the offer buttons open them, with their longest lines.
    {"AdsPopup",
     [](LookScene& s) {
         game::AdsManager* ads = OfferRewards();
         ads->_profitMultiplier = 10;
         ads->_timeForMultiply = 75.0f;
         game::GameUI::instance->AdsVideoToProfitClicked();
         return s.Find("GameUI/DialogPanels/AdsPopup");
     }},
    {"SpecialOffers",
     [](LookScene& s) {
         game::AdsManager* ads = OfferRewards();
         ads->_minGemsOffer = ads->_maxGemsOffer = ads->_gemsOffer = 99999;
         game::GameUI::instance->SpecialOfferButtonClicked();
         return s.Find("GameUI/DialogPanels/SpecialOffers");
     }},
    Dialog("SettingsPanel"),
    Dialog("LanguagesPanel"),
    {"ManagerDetailDialog", [](LookScene& s) { return OpenManagerDetail(s, 3); }},
    {"ManagerDetailDialogHired", [](LookScene& s) { return OpenManagerDetail(s, 1); }},
    {"UnlockByGemsAndCashDialog", [](LookScene& s) { return OpenUnlockOffer(s, 0); }},
    {"UnlockByGemsAndCashDialogWithGems", [](LookScene& s) { return OpenUnlockOffer(s, 100000); }},
    Dialog("MileStoneDialog"),
    Dialog("CongratulationDialog"),
    {"AdBreak", [](LookScene& s) { return OpenAdBreak(s, platform::AdBreak::Kind::RewardedVideo, 1.0); }},
    {"AdBreakRewardEarned",
     [](LookScene& s) { return OpenAdBreak(s, platform::AdBreak::Kind::RewardedVideo, 5.05); }},
    {"AdBreakSkippable",
     [](LookScene& s) { return OpenAdBreak(s, platform::AdBreak::Kind::Interstitial, 3.5); }},
    {"PaymentSheet", OpenPaymentSheet},
    {"ExitDialog",
     [](LookScene& s) {
         engine::Services::Get<platform::DeviceHelper>()->ShowExitDialog();
         return s.Find("ExitDialog");
     }},
    {"Toast", OpenToast},
    // As a start that asks shows it, with the built-in text, and with long texts from the web,
    // which scroll (the list is made as tall as the text needs in the game's fonts).
    {"ConsentScreen", [](LookScene& s) { return OpenConsent(s, ""); }},
    {"ConsentScreenLongText", [](LookScene& s) { return OpenConsent(s, LongPrivacyText()); }},

    // The leaderboard with ten scores, and its page of awards, with a long name signed in.
    {"LeaderboardPanel",
     [](LookScene& s) {
         testing::DesktopPlayer(s, true, "Maximiliana Wolkenstein-Bärenfels");
         testing::PressLeaderboard(s);
         return s.Find("GameUI/DialogPanels/LeaderboardPanel");
     }},
    {"LeaderboardPanelAwards",
     [](LookScene& s) {
         testing::DesktopPlayer(s, true);
         testing::PressLeaderboard(s);
         s.Click("GameUI/DialogPanels/LeaderboardPanel/Content/AwardsTab");
         return s.Find("GameUI/DialogPanels/LeaderboardPanel");
     }},
};

// The view comes up, then is walked at each scroll position of its lists.
Findings Walked(float scale, const View& v, Check check, const char* language) {
    engine::ServiceScope services;  // what a view sets ends with it
    LookScene s(scale, language);
    EXPECT_TRUE(s.renderer->fonts().available()) << "the DejaVu fonts are needed for this test";
    testing::PlayToSixBusinessesAndTwoManagers(s);
    GameObject* view = v.open(s);
    s.Seconds(1.0);  // settled: every dialog has finished opening
    EXPECT_TRUE(view->activeInHierarchy()) << v.name;
    Findings found;
    bool scrolls = false;
    Walk(view, [&](GameObject* o) { scrolls = scrolls || o->GetComponent<engine::ScrollView>(); });
    for (float position : kScrollPositions) {
        if (!scrolls && position != kScrollPositions[0]) break;
        ScrollAll(view, position);
        WidestMoney(view);
        if (check == Check::TextsFit) {
            TextsOverflowing(s, view, scrolls ? position : -1.0f, found);
        } else {
            ControlsOverlapping(s, view, scrolls ? position : -1.0f, found);
        }
    }
    return found;
}

TEST(Layout, EveryDialogOfTheSceneIsWalked) {
    LookScene s(1.0f);
    std::set<std::string> walked;
    for (const View& v : kViews) walked.insert(v.name);
    for (GameObject* d : Dialogs(s)) EXPECT_TRUE(walked.contains(d->name())) << d->name() << " is not walked";
}

// Layouts that are known not to pass yet, by test name: skipped with what they found, until the
// layout is fixed (then this test fails, so that the entry goes).
const std::set<std::string, std::less<>> kKnown = {};

class Layout : public ::testing::TestWithParam<std::tuple<View, float, Check, const char*>> {};

TEST_P(Layout, HasNoOverflowNorOverlap) {
    const auto& [view, scale, check, language] = GetParam();
    if (!testing::HasLanguageFile(language)) GTEST_SKIP() << "no language file " << language << " yet";
    const Findings found = Walked(scale, view, check, language);
    std::ostringstream list;
    for (const auto& [what, positions] : found) {
        list << "\n  " << what;
        if (positions.front() >= 0.0f) {
            list << " (scrolled to";
            for (float p : positions) list << " " << p;
            list << ")";
        }
    }
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::string_view own = std::string_view(name).substr(name.find('/') + 1);
    if (kKnown.contains(own)) {
        EXPECT_FALSE(found.empty()) << own << " passes now: take it off the list of known layouts";
        if (!found.empty()) GTEST_SKIP() << "known, to be fixed in the layout:" << list.str();
    }
    EXPECT_TRUE(found.empty()) << found.size() << " found:" << list.str();
}

INSTANTIATE_TEST_SUITE_P(Views, Layout,
                         ::testing::Combine(::testing::ValuesIn(kViews), ::testing::Values(1.0f, 0.5f),
                                            ::testing::Values(Check::TextsFit, Check::ControlsApart),
                                            ::testing::ValuesIn(testing::kLanguages)),
                         [](const auto& info) {
                             const std::string language = std::get<3>(info.param);
                             return std::get<0>(info.param).name +
                                    (std::get<1>(info.param) < 1.0f ? "_half" : "_full") +
                                    (std::get<2>(info.param) == Check::TextsFit ? "_texts" : "_controls") +
                                    (language == "en" ? "" : "_" + language);
                         });

}  // namespace
}  // namespace app

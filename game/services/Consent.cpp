#include "game/services/Consent.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/Services.h"
#include "engine/Task.h"
#include "engine/widgets/TextFit.h"
#include "game/core/GameConstants.h"
#include "game/locale/TextKey.h"
#include "game/services/AdsUtility.h"
#include "game/services/ThirdPartyStart.h"
#include "game/ui/LanguagesPrompt.h"
#include "game/ui/OpenStack.h"
#include "platform/InternetAccess.h"

namespace game {

namespace {

using K = GameConstants;

struct ConsentRun {
    bool firstRunOnly = true;
};

void SetShown(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* g = o.Get(); g && !g->IsDestroyRequested()) g->SetActive(shown);
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// An entity at text[at] == '&': "&name;", "&#123;" or "&#x1F;".
bool EntityAt(std::string_view text, size_t at) {
    size_t i = at + 1;
    size_t begin = i;
    if (i < text.size() && text[i] == '#') {
        ++i;
        const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
        if (hex) ++i;
        begin = i;
        while (i < text.size() && (hex ? IsHexDigit(text[i]) : IsDigit(text[i]))) ++i;
    } else {
        if (i >= text.size() || !IsLetter(text[i])) return false;
        while (i < text.size() && (IsLetter(text[i]) || IsDigit(text[i]))) ++i;
    }
    return i > begin && i < text.size() && text[i] == ';';
}

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07u;
        } else {
            return false;
        }
        if (i + static_cast<size_t>(extra) >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((d & 0xC0u) != 0x80u) return false;
            cp = (cp << 6) | (d & 0x3Fu);
        }
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The code point at text[i], and its length in bytes (1 for a byte that starts none).
uint32_t CodePointAt(std::string_view text, size_t i, size_t& length) {
    const auto c = static_cast<unsigned char>(text[i]);
    length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (i + length > text.size()) length = 1;
    if (length == 1) return c;
    uint32_t cp = c & (0xFFu >> (length + 1));
    for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    return cp;
}

}  // namespace

bool& Consent::firstRunOnly() {
    if (auto* run = engine::Services::Get<ConsentRun>()) return run->firstRunOnly;
    return engine::Services::Emplace<ConsentRun>().firstRunOnly;
}

std::string Consent::WhyNotShown(std::string_view text) {
    if (text.size() > kMaxTextBytes) return fmt::format("it is longer than {} bytes", kMaxTextBytes);
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return "it is empty";
    if (!IsUtf8(text)) return "it is not UTF-8 text";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\n' && c != '\r' && c != '\t') || c == 0x7F)
            return "it holds a control character";
    }
    // The words a web page is made of, as they stand: a page sent in place of the text.
    for (const std::string_view word : {"head", "div", "element", "script"})
        if (text.find(word) != std::string_view::npos)
            return fmt::format("it holds \"{}\", as a web page does", word);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (IsLetter(next) || next == '/' || next == '!' || next == '?') return "it holds markup";
        }
        if (text[i] == '&' && EntityAt(text, i)) return "it holds an entity";
    }
    return {};
}

std::string Consent::Shown(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            shown.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\t') {
            shown.push_back(' ');
        } else {
            shown.push_back(c);
        }
    }
    // Blank lines at either end show as nothing but space.
    const size_t begin = shown.find_first_not_of(" \n");
    const size_t end = shown.find_last_not_of(" \n");
    return begin == std::string::npos ? std::string{} : shown.substr(begin, end - begin + 1);
}

namespace {

// About as wide as the game's fonts draw: 0.53 of the size a character of the alphabets, a whole
// size for the wide scripts (from Hangul Jamo on); lines 1.12 apart.
class TypicalMeasure final : public engine::TextMeasure {
public:
    float LineWidth(std::string_view line, float size, bool) const override {
        float width = 0.0f;
        for (size_t i = 0; i < line.size();) {
            size_t length = 1;
            width += (CodePointAt(line, i, length) >= 0x1100 ? 1.0f : 0.53f) * size;
            i += length;
        }
        return width;
    }
    float LineSkip(float size, bool) const override { return size * 1.12f; }
};

}  // namespace

float Consent::TextHeightFor(std::string_view text, float size, float width) {
    if (size <= 0.0f || width <= 0.0f) return 0.0f;
    const TypicalMeasure measure;
    // Each paragraph broken at its blanks; one without blanks (Japanese, Thai) at least into as
    // many lines as its width takes. A guess a little short is made up by the label's best fit.
    int lines = 0;
    size_t begin = 0;
    while (true) {
        size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view paragraph = text.substr(begin, end - begin);
        const engine::TextLayout broken = engine::BreakLines(paragraph, size, false, width, measure);
        const int byWidth = static_cast<int>(std::ceil(measure.LineWidth(paragraph, size, false) / width));
        lines += std::max({1, broken.lines, byWidth});
        if (end == text.size()) break;
        begin = end + 1;
    }
    return static_cast<float>(lines) * measure.LineSkip(size, false);
}

void Consent::OnEnable() {
    // Open from its first frame, so that nothing opens over it or shows under it before Start.
    if (OpenStack* stack = engine::Services::Get<OpenStack>()) stack->OpenOnTop(gameObject());
}

void Consent::Start() {
    // Drawn over everything the scene holds, the dialogs shown directly and the lessons' hints
    // too (not while the scene is being woken, which walks these siblings).
    gameObject()->SetAsLastSibling();
    TextKey::Show(Heading.Get(), K::CONSENT_HEADING);
    bool& first = firstRunOnly();
    const int value = getConsentValue();
    // An acceptance asks nothing: no text is fetched only to be called off.
    if (value == 2) {
        first = false;
        Hide();
        InitEveryThingAfterConsent(2);
        return;
    }
    if (first || value == 1) {
        first = false;
        if (platform::InternetAccess::Reachability() != platform::NetworkReachability::NotReachable) {
            getTextFromWeb();
        } else {
            ShowPolicyText();
        }
    } else {
        // A later start in the same run fetches nothing, but its text and buttons show, so
        // that the player is never left before a screen without a way on.
        ShowPolicyText();
    }
}

void Consent::OnDisable() {
    // Hiding the screen ends its fetch: the routine stops with the object, the transfer here.
    _request.Cancel();
    _request = {};
}

void Consent::OnApplicationQuit() {
    firstRunOnly() = true;
    AdsUtility::log("Consent Destroyed.");
}

void Consent::getTextFromWeb() {
    StartCoroutine(GetTextFromWWW(), "GetTextFromWWW");
}

engine::Routine Consent::GetTextFromWWW() {
    ShowButtons(false);
    TextKey::Show(mText.Get(), K::CONSENT_LOADING);
    FitTextList();
    platform::WebResponse answer =
        platform::WebResponse::Failed(platform::WebFailure::Network, "there is no web request service");
    if (auto* web = engine::Services::Get<platform::WebRequestService>()) {
        _request = web->Get(privacyTextLink, fetchLimits);
        // The service keeps its own time limit; this one stands behind it.
        const float wait = std::chrono::duration<float>(fetchLimits.timeout).count() + 2.0f;
        std::optional<platform::WebResponse> got = co_await engine::Timeout(_request.Answer(), wait);
        if (got) {
            answer = std::move(*got);
        } else {
            _request.Cancel();
            answer = platform::WebResponse::Failed(platform::WebFailure::TimedOut, "no answer came in time");
        }
        _request = {};
    }
    if (!answer.Ok()) {
        AdsUtility::log("There was an error fetching the privacy text (" +
                        std::string(platform::ToString(answer.failure)) + "): " + answer.reason);
        ShowPolicyText();
        co_return;
    }
    if (const std::string why = WhyNotShown(answer.text); !why.empty()) {
        AdsUtility::log("The privacy text from " + privacyTextLink + " is not shown: " + why);
        ShowPolicyText();
        co_return;
    }
    PolicyText = Shown(answer.text);
    ShowPolicyText();
}

void Consent::ShowPolicyText() {
    if (engine::Text* text = mText.Get()) {
        if (PolicyText.empty()) {
            TextKey::Show(text, K::CONSENT_POLICYTEXT);
        } else {
            // Shown as it came: no key, no placeholders.
            TextKey::Show(text, {});
            text->SetText(PolicyText);
        }
    }
    FitTextList();
    enableAllButtons();
}

void Consent::FitTextList() {
    engine::ScrollView* list = textScroll.Get();
    engine::Text* text = mText.Get();
    engine::GameObject* content = list ? list->content.Get() : nullptr;
    if (!list || !text || !content) return;
    engine::Transform& box = text->gameObject()->transform;
    const float view = list->transform().size.y;
    const float height = std::max(view, TextHeightFor(text->text(), text->fontSize(), box.size.x) + 20.0f);
    content->transform.size.y = height;
    box.size.y = height;
    list->contentHeight = height;
    list->SetVerticalNormalizedPosition(1.0f);
}

int Consent::getConsentValue() const {
    int value = engine::PlayerPrefs::GetInt(Prefs::consentValue.key, Prefs::consentValue.absent);
    if (value < 0 || value > 2) {
        AdsUtility::log(fmt::format("Consent Value {} is no answer; it counts as none", value));
        value = 0;
    }
    AdsUtility::log("Consent Value is " + std::to_string(value));
    return value;
}

void Consent::setContentValue(int status) const {
    engine::PlayerPrefs::SetInt(Prefs::consentValue.key, status);
    AdsUtility::log("Consent Set to Status.");
}

void Consent::enableAllButtons() {
    ShowButtons(true);
}

void Consent::ShowButtons(bool shown) {
    SetShown(AcceptButton, shown);
    SetShown(DeclineButton, shown);
    SetShown(PrivacyPolicyButton, shown);
}

bool Consent::ButtonsShown() const {
    const engine::GameObject* accept = AcceptButton.Get();
    const engine::GameObject* decline = DeclineButton.Get();
    return accept && decline && accept->activeSelf() && decline->activeSelf();
}

void Consent::Hide() {
    if (OpenStack* stack = engine::Services::Get<OpenStack>()) {
        stack->CloseOpen(gameObject());
    } else {
        gameObject()->SetActive(false);
    }
}

void Consent::Answered(int value) {
    setContentValue(value);
    Hide();
    InitEveryThingAfterConsent(value);
}

void Consent::ConsentAccepted() {
    Answered(2);
    AdsUtility::log("Consent Accepted.");
}

void Consent::ConsentDeclined() {
    Answered(1);
    AdsUtility::log("Consent Declined.");
}

void Consent::PrivacyPolicy() {
    if (const std::string why = platform::WebRequestService::CheckAddress(privacyLink); !why.empty()) {
        AdsUtility::log("The privacy policy page is not opened: " + why);
        return;
    }
    engine::Application::OpenURL(privacyLink);
}

void Consent::onAdSdkInitialized() {
    ThirdPartyStart::onAdSdkInitialized();
}

void Consent::InitEveryThingAfterConsent(int value) {
    ThirdPartyStart::InitEveryThingAfterConsent(value);
    if (engine::PlayerPrefs::GetInt(Prefs::languageDialogShowed.key, Prefs::languageDialogShowed.absent) ==
        0) {
        engine::PlayerPrefs::SetInt(Prefs::languageDialogShowed.key, 1);
        if (LanguagesPrompt* prompt = engine::Services::Get<LanguagesPrompt>()) prompt->SetLanguageState();
    }
}

}  // namespace game

#pragma once
// The consent screen at start. It asks the player to accept or decline tracking and personalised
// advertising, shows the privacy text fetched from the web (the built-in text when there is
// none worth showing), stores the answer, and only then starts the ad service and the social
// SDK with it (ThirdPartyStart). After the first answer of an installation it opens the
// languages dialog once. A stored acceptance hides the screen at once; a stored decline asks
// again at every start.
//
// It lies over everything on the stack of what is open, takes every tap, and the back key does
// not close it: only an answer does. Its buttons show whenever a text shows.
//
// Nothing fetched is trusted: the answer is size-limited, must be plain UTF-8 text, and a text
// that looks like a web page (markup, an entity, one of the words a page is made of) is not
// shown. A text that passes is shown as it is, never read as markup or a pattern.
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "game/ui/DialogPanel.h"
#include "platform/WebRequest.h"

namespace game {

class Consent : public DialogPanel {
public:
    // The longest privacy text taken from the web.
    static constexpr std::size_t kMaxTextBytes = 16 * 1024;

    // The screen has not yet run its first start in this run; set again when the game quits.
    // Kept on engine::Services, so that each test's run starts afresh.
    static bool& firstRunOnly();

    // A fetched text that passed the web-page test; empty: the built-in text, read by its key.
    std::string PolicyText;
    std::string privacyLink;
    std::string privacyTextLink;
    engine::Ref<engine::GameObject> AcceptButton;
    engine::Ref<engine::GameObject> DeclineButton;
    engine::Ref<engine::GameObject> PrivacyPolicyButton;
    engine::Ref<engine::Text> mText;
    engine::Ref<engine::Text> Heading;
    // The list mText lies in: a long text scrolls rather than being cut.
    engine::Ref<engine::ScrollView> textScroll;
    // The fetch's time and size limits; the screen waits for it a little longer than its time.
    platform::WebRequestLimits fetchLimits{.maxBytes = kMaxTextBytes};

    // The buttons.
    void ConsentAccepted();
    void ConsentDeclined();
    void PrivacyPolicy();

    void getTextFromWeb();
    int getConsentValue() const;
    void setContentValue(int status) const;
    void enableAllButtons();
    static void onAdSdkInitialized();
    // The services start with the answer (once per run), then, after the first answer of an
    // installation, the languages dialog opens.
    static void InitEveryThingAfterConsent(int value);

    // Why a fetched text is not shown (empty: it is shown): empty, too long, not UTF-8 text,
    // a control character, markup ('<' before a letter, '/', '!' or '?'), an entity, or one
    // of the words "head", "div", "element" and "script", which a web page holds.
    static std::string WhyNotShown(std::string_view text);
    // The text as it is shown: line ends as "\n", tabs as blanks, no byte-order mark.
    static std::string Shown(std::string_view text);

    // Shows PolicyText (the built-in text when it is empty), with the buttons.
    void ShowPolicyText();
    // About the height of `text` broken into lines `width` wide at `size`, from the typical
    // width of a character (a wide one for the scripts without blanks).
    static float TextHeightFor(std::string_view text, float size, float width);
    bool ButtonsShown() const;
    // The fetch that runs, if any.
    const platform::WebRequest& Request() const { return _request; }

    bool OpenedByState() const override { return false; }
    // Only an answer closes it.
    bool CanClose() const override { return false; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

private:
    engine::Routine GetTextFromWWW();
    // The text's list as tall as the text, its top in view.
    void FitTextList();
    void ShowButtons(bool shown);
    void Hide();
    void Answered(int value);
    platform::WebRequest _request;
};

}  // namespace game

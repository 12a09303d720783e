#pragma once
// What the first start asks of the main screen once the player has answered the consent
// screen: the languages dialog, opened once. Reached through engine::Services, so that the
// services folder need not know the main screen.
namespace game {

class LanguagesPrompt {
public:
    virtual ~LanguagesPrompt() = default;
    // Opens the languages dialog, without the click of a button.
    virtual void SetLanguageState() = 0;
};

}  // namespace game

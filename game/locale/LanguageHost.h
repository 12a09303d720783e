#pragma once
// What the localisation manager asks of the main screen, which implements it and registers it
// on engine::Services: whether the languages dialog is the dialog of the moment, and closing
// it once a language is chosen there (with what it was opened over left open).
namespace game {

class LanguageHost {
public:
    virtual ~LanguageHost() = default;
    virtual bool LanguagesDialogIsCurrent() const = 0;
    virtual void CloseLanguagesDialog() = 0;
};

}  // namespace game

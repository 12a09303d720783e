#pragma once
// The languages dialog: one button per language, each named in its own script, the current one
// marked. Choosing a language applies it at once; the localisation manager then closes the
// dialog (a choice made while another dialog is the current one leaves that one open).
#include <array>

#include "engine/Object.h"
#include "engine/widgets/Image.h"
#include "game/locale/ELLocaleManager.h"
#include "game/ui/DialogPanel.h"

namespace game {

class LanguagesDialog : public DialogPanel {
public:
    // The buttons' faces and their marks, in the order of the language codes.
    std::array<engine::Ref<engine::Image>, kLanguageCount> buttons;
    std::array<engine::Ref<engine::GameObject>, kLanguageCount> marks;
    engine::Color normalColor;
    engine::Color currentColor;

    // A language button.
    void Choose(int code);
    // The current language's button marked, the others plain.
    void MarkCurrent();

    void Opened() override { MarkCurrent(); }

protected:
    void OnEnable() override { MarkCurrent(); }
};

}  // namespace game

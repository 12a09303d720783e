/*
 * Passes a chosen language code to the localisation manager, then marks the buttons from the
 * language the manager reports, so the marks follow its state and not the tap.
 */
#include "game/screen/LanguagesDialog.h"

#include "engine/Debug.h"

namespace game {

void LanguagesDialog::Choose(int code) {
    ELLocaleManager* locale = ELLocaleManager::sinstance_;
    if (!locale) {
        engine::Debug::LogWarning("Languages: no localisation manager; the language stays");
        return;
    }
    locale->SelectRegion(code);
    MarkCurrent();
}

void LanguagesDialog::MarkCurrent() {
    const ELLocaleManager* locale = ELLocaleManager::sinstance_;
    // Without a manager, code 0 counts as current, so the first button is marked.
    const int current = locale ? static_cast<int>(locale->CurrentLanguage()) : 0;
    for (int i = 0; i < kLanguageCount; ++i) {
        const auto at = static_cast<size_t>(i);
        if (engine::Image* face = buttons[at].Get()) face->color = i == current ? currentColor : normalColor;
        // Empty slots are skipped, and a mark already in the right state is not switched again.
        if (engine::GameObject* mark = marks[at].Get(); mark && mark->activeSelf() != (i == current))
            mark->SetActive(i == current);
    }
}

}  // namespace game

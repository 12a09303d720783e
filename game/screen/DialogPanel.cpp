#include "game/screen/DialogPanel.h"

#include "game/locale/EnglishTexts.h"
#include "game/screen/GameUI.h"

namespace game {

void DialogPanel::Localise(engine::Text* text, std::string_view key) {
    if (!text) return;
    _texts.push_back({text, key});
    text->SetText(LocalisedText(key));
}

void DialogPanel::ApplyTexts() {
    for (const Keyed& k : _texts)
        if (engine::Text* t = k.text.Get()) t->SetText(LocalisedText(k.key));
}

void DialogPanel::OnDestroy() {
    // Gone while open, it would leave the overlay over the main screen with nothing to close.
    if (GameUI* s = screen.Get()) s->DialogGone(this);
}

}  // namespace game

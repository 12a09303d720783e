#include "game/ui/DialogPanel.h"

#include "game/locale/EnglishTexts.h"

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
    if (DialogHost* h = host.Get()) h->DialogGone(this);
}

}  // namespace game

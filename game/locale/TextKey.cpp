#include "game/locale/TextKey.h"

#include "game/locale/EnglishTexts.h"

namespace game {

TextKey* TextKey::Show(engine::Text* text, std::string_view key, std::vector<Arg> args,
                       std::string_view fallback) {
    if (!text) return nullptr;
    engine::GameObject* o = text->gameObject();
    TextKey* k = o->GetComponent<TextKey>();
    if (!k) k = o->AddComponent<TextKey>();
    k->_key = std::string(key);
    k->_args = std::move(args);
    k->_fallback = fallback.empty() ? std::string(key) : std::string(fallback);
    k->Apply();
    return k;
}

void TextKey::ApplyAll(const engine::GameObject* root) {
    if (!root) return;
    for (TextKey* k : root->GetComponentsInChildren<TextKey>(true)) k->Apply();
}

void TextKey::Apply() {
    auto* text = gameObject()->GetComponent<engine::Text>();
    if (!text || _key.empty()) return;
    std::vector<std::string> args;
    args.reserve(_args.size());
    for (const Arg& a : _args)
        args.push_back(a.isKey ? LocalisedTextOr(a.text, a.fallback.empty() ? a.text : a.fallback) : a.text);
    text->SetText(FillText(LocalisedTextOr(_key, _fallback), args));
}

}  // namespace game

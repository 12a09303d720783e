/*
 * Ties a Text widget to a language key by keeping key, arguments and fallback in a component on
 * the same object. Show stores them and writes the text at once; Apply works it out afresh from
 * what was stored, which is why ApplyAll can follow a change of language without knowing any keys.
 */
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

namespace {

bool IsBusinessName(std::string_view key) {
    constexpr std::string_view head = "BUSINESS", tail = "_BUYTEXT";
    // The strict length test demands at least one digit: "BUSINESS_BUYTEXT" is refused,
    // "BUSINESS3_BUYTEXT" passes.
    if (key.size() <= head.size() + tail.size() || !key.starts_with(head) || !key.ends_with(tail))
        return false;
    for (char c : key.substr(head.size(), key.size() - head.size() - tail.size()))
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

bool TextKey::ShowsBusinessName() const {
    if (IsBusinessName(_key)) return true;
    for (const Arg& a : _args)
        if (a.isKey && IsBusinessName(a.key)) return true;
    return false;
}

void TextKey::Apply() {
    auto* text = gameObject()->GetComponent<engine::Text>();
    // A component enabled before Show has given it a key leaves the scene's text alone.
    if (!text || _key.empty()) return;
    TextArgs args;
    args.reserve(_args.size());
    for (const Arg& a : _args)
        args.push_back(a.isKey ? TextArg(LocalisedTextOr(a.key, a.fallback.empty() ? a.key : a.fallback))
                               : a.value);
    text->SetText(LocalisedTextOr(_key, _fallback, args));
}

}  // namespace game

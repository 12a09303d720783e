#pragma once
// A text shown by its language-file key: written when its object wakes and again at every change
// of language (ApplyAll). A pattern's placeholders "{0}".. are filled with other keys' texts
// (a business's name in "Unlock \"{0}\"") or with plain values (a number).
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/widgets/Text.h"

namespace game {

class TextKey : public engine::Component {
public:
    // A placeholder's text: another key's text (or `fallback` when no language has it), or a value.
    struct Arg {
        std::string text;
        bool isKey = true;
        std::string fallback;
        static Arg Key(std::string_view key, std::string_view fallback = {}) {
            return {std::string(key), true, std::string(fallback)};
        }
        static Arg Value(std::string value) { return {std::move(value), false, {}}; }
    };

    // Shows `key` in `text` now and from then on (the one TextKey of its object is reused).
    // `fallback` shows when no language has the key (a name the files do not know yet).
    static TextKey* Show(engine::Text* text, std::string_view key, std::vector<Arg> args = {},
                         std::string_view fallback = {});
    // Rewrites every keyed text under `root`, hidden ones too.
    static void ApplyAll(const engine::GameObject* root);

    void Apply();

protected:
    void OnEnable() override { Apply(); }

private:
    std::string _key;
    std::vector<Arg> _args;
    std::string _fallback;
};

}  // namespace game

#pragma once
// A text shown by its language-file key: written when its object wakes and again at every change
// of language (ApplyAll). A pattern's placeholders "{0}".. are filled with other keys' texts
// (a business's name in "Unlock \"{0}\"") or with values (a number, as a number).
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/widgets/Text.h"
#include "game/locale/MessageText.h"

namespace game {

class TextKey : public engine::Component {
public:
    // A placeholder's text: another key's text (or `fallback` when no language has it), or a
    // value: a text as it stands, or a number (a count picks the plural form of the pattern).
    struct Arg {
        std::string key;
        bool isKey = true;
        std::string fallback;
        TextArg value{std::string()};
        static Arg Key(std::string_view key, std::string_view fallback = {}) {
            return {std::string(key), true, std::string(fallback), TextArg(std::string())};
        }
        static Arg Value(TextArg value) { return {{}, false, {}, std::move(value)}; }
    };

    // Shows `key` in `text` now and from then on (the one TextKey of its object is reused).
    // `fallback` shows when no language has the key (a name the files do not know yet).
    static TextKey* Show(engine::Text* text, std::string_view key, std::vector<Arg> args = {},
                         std::string_view fallback = {});
    // Rewrites every keyed text under `root`, hidden ones too.
    static void ApplyAll(const engine::GameObject* root);

    void Apply();
    // Whether it shows a business's name ("BUSINESS3_BUYTEXT"), as itself or in its pattern.
    bool ShowsBusinessName() const;

protected:
    void OnEnable() override { Apply(); }

private:
    std::string _key;
    std::vector<Arg> _args;
    std::string _fallback;
};

}  // namespace game

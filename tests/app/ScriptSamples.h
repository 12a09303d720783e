#pragma once
// Texts of the game in each script it is played in, as a translator writes them: the letters,
// marks, punctuation and money the fonts must draw.
#include <string_view>

namespace app::testing {

struct ScriptSample {
    const char* language;  // the language file's suffix
    std::string_view text;
};

inline constexpr ScriptSample kScriptSamples[] = {
    {"en", "Hire 3 managers for $ 1.50 million"},
    {"es", "¡Contrata a 3 gerentes por $ 1.50 million!"},
    {"fr", "Embauchez 3 gérants pour $ 1.50 million « maintenant »"},
    {"gr", "Stelle 3 Manager für $ 1.50 million ein – größer"},
    {"id", "Rekrut 3 manajer seharga $ 1.50 million"},
    {"ru", "Наймите 3 менеджеров за $ 1.50 million — ещё"},
    {"ja", "マネージャーを3人雇う：$ 1.50 million。「お金」を集めよう！"},
    {"ko", "매니저 3명 고용: $ 1.50 million. 돈을 모으세요!"},
    {"th", "จ้างผู้จัดการ 3 คน ในราคา $ 1.50 million ที่นี่เลย!"},
};

}  // namespace app::testing

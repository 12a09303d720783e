/*
 * Looks a key up in the localisation texts, else returns the English.
 */
#include "game/locale/Localised.h"

namespace game {

std::string LocalisedOr(std::string_view key, std::string_view english) {
    return Localisation::Text(key).value_or(std::string(english));
}

}  // namespace game

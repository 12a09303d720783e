#pragma once
// The text of a language-file key. Until a localisation manager is in the scene, the
// English text given by the caller stands in.
#include <string>
#include <string_view>

namespace game {

std::string LocalisedOr(std::string_view key, std::string_view english);

}  // namespace game

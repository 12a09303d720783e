#pragma once
// The designer file the game ships, for the tests that check its values or change one of them.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace game::testing {

inline std::filesystem::path SceneFilePath() {
    return std::filesystem::path(MM_SOURCE_DIR) / "data" / "scene.json";
}

inline nlohmann::json SceneFile() {
    std::ifstream in(SceneFilePath());
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

}  // namespace game::testing

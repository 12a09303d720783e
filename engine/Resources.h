#pragma once
// Packaged text resources, found by a path without extension under the resource root, as
// "LanguagesFile/local_lang_en": the first of path + ".json", path + ".txt" and the path as it
// stands that exists is read, through the checked FileReader.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    // The folder that holds the resources; by default the data/ folder of the source tree.
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();

    // Far above any text resource (a language file is a few tens of kilobytes).
    static constexpr std::size_t MaxBytes = 4u << 20;

    // The text of the resource, or nullopt when there is none. A path that is empty, absolute
    // or climbs out of the root with ".." is refused with a log line; so is a file that exists
    // but cannot be read, is larger than MaxBytes or is a pipe or a device. A missing resource
    // is left to the caller to report.
    static std::optional<std::string> LoadText(std::string_view path);
};

}  // namespace engine

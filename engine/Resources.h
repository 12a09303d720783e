#pragma once
// Packaged text resources, found by a path without extension under the resource root, as
// "LanguagesFile/local_lang_en": the first of path + ".json", path + ".txt" and the path as it
// stands that is a regular file is read.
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

    // The text of the resource, or nullopt when there is none. A path that is empty, absolute
    // or climbs out of the root with ".." is refused with a log line; so is a file that exists
    // but cannot be read. A missing resource is left to the caller to report.
    static std::optional<std::string> LoadText(std::string_view path);
};

}  // namespace engine

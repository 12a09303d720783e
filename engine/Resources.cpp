/*
 * Turns a resource path into file text in stages: the path is checked part by part, joined to a
 * copy of the root, then tried under each candidate name until one is read or refused. A mutex
 * guards the root only while it is set or copied, so no file is read under the lock.
 */
#include "engine/Resources.h"

#include "engine/Debug.h"
#include "engine/FileReader.h"

#include <fmt/std.h>

#include <array>
#include <mutex>
#include <system_error>
#include <utility>

namespace engine {
namespace {

struct ResourceState {
    std::mutex mutex;
    std::filesystem::path root = std::filesystem::path(MM_SOURCE_DIR) / "data";
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

// Resources are addressed relative to the root only.
bool StaysInsideRoot(const std::filesystem::path& path) {
    // has_root_path also catches a drive-relative path such as C:file on Windows, which
    // is_absolute would let through.
    if (path.empty() || path.has_root_path()) return false;
    for (const auto& part : path) {
        // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

void Resources::SetRoot(const std::filesystem::path& root) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.root = root;
}

std::filesystem::path Resources::Root() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.root;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const std::filesystem::path relative(path);
    if (!StaysInsideRoot(relative)) {
        Debug::LogError("Resources: refused the path '{}' (it must stay inside the resource folder)", path);
        return std::nullopt;
    }
    const std::filesystem::path base = Root() / relative;
    // Extensions are appended, not replaced, so "v1.2" becomes "v1.2.json".
    const std::array<std::filesystem::path, 3> candidates = {base.string() + ".json", base.string() + ".txt",
                                                             base};
    for (const auto& file : candidates) {
        std::error_code ec;
        // A folder with a resource's name is simply not that resource.
        if (std::filesystem::is_directory(file, ec)) continue;
        FileReadResult read = FileReader::Read(file, MaxBytes);
        if (read.Missing()) continue;
        // A refused file ends the search, so a bad .json is not hidden by a .txt beside it.
        if (!read.Ok()) {
            Debug::LogError("Resources: {} is refused: it {}", file, read.Reason);
            return std::nullopt;
        }
        return std::move(read.Bytes);
    }
    return std::nullopt;
}

}  // namespace engine

/*
 * Resolves the per-user data folder on first read and keeps it in one static state that the getter
 * and setter share. Later changes to the environment go unnoticed until a reset, so an override
 * must be set before anything reads the path. Addresses to open go to a registered service.
 */
#include "engine/Application.h"

#include "engine/Debug.h"
#include "engine/Services.h"

#include <fmt/format.h>
#include <fmt/std.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kFolderName = "meadowmere";

struct ApplicationState {
    // Empty means not resolved yet; a stored path is never empty.
    std::optional<std::filesystem::path> dataPath;
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

// An absolute folder from an environment value, or nothing.
std::optional<std::filesystem::path> AbsoluteFolder(const char* value) {
    if (value == nullptr || *value == '\0') return std::nullopt;
    std::filesystem::path p(value);
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

// The result points into storage that a later getpwuid call may overwrite, so copy it at once.
const char* HomeFromPasswordFile() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry ? entry->pw_dir : nullptr;
}

}  // namespace

// With "data" and "/home/u" the relative first value is skipped, giving
// /home/u/.local/share/meadowmere.
std::filesystem::path Application::DefaultDataPath(const char* xdgDataHome, const char* home) {
    if (auto xdg = AbsoluteFolder(xdgDataHome)) return *xdg / kFolderName;
    if (auto h = AbsoluteFolder(home)) return *h / ".local" / "share" / kFolderName;
    return {};
}

std::filesystem::path Application::persistentDataPath() {
    auto& s = State();
    if (!s.dataPath) {
        std::filesystem::path path = DefaultDataPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        if (path.empty()) path = DefaultDataPath(nullptr, HomeFromPasswordFile());
        if (path.empty()) {
            std::error_code ec;
            // If the working directory can't be read, ec keeps this from throwing and the path
            // becomes the relative .meadowmere.
            path = std::filesystem::current_path(ec) / ("." + std::string(kFolderName));
            Debug::LogWarning("Application: no home folder is known; the data folder is {}", path);
        }
        s.dataPath = path;
    }
    return *s.dataPath;
}

void Application::SetPersistentDataPath(const std::filesystem::path& folder) {
    auto& s = State();
    if (folder.empty()) {
        s.dataPath.reset();
    } else {
        s.dataPath = folder;
    }
}

bool Application::EnsureDataFolder() {
    const std::filesystem::path folder = persistentDataPath();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // An existing folder makes create_directories return false without an error, so ec is tested
    // instead.
    if (ec) {
        Debug::LogError("Application: the data folder {} cannot be created ({})", folder, ec.message());
        return false;
    }
    // Creating files in a folder takes search permission (X_OK) as well as write.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        Debug::LogError("Application: the data folder {} is not writable", folder);
        return false;
    }
    return true;
}

void Application::OpenURL(std::string_view address) {
    const std::shared_ptr<UrlOpener> open = Services::Share<UrlOpener>();
    // Calling an empty std::function would throw, hence the second test.
    if (open && *open) {
        (*open)(address);
    } else {
        Debug::Log("Application: open {}", address);
    }
}

}  // namespace engine

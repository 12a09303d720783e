/*
 * Forwards each read and write to the current preference store through one helper, which takes the
 * lock, finds or creates the store and runs the action. OpenInDataFolder chooses the store, and
 * later calls pick it up because it is looked up afresh each time.
 */
#include "engine/PlayerPrefs.h"

#include "engine/Debug.h"
#include "engine/Services.h"
#include "engine/SqlitePreferenceStore.h"

#include <fmt/format.h>
#include <fmt/std.h>

#include <mutex>
#include <utility>

namespace engine {
namespace {

// Built on first use, so it is ready even for a call made during static initialisation.
std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

// Runs an action on the current store under the lock. With none set, a fresh memory store
// becomes the current one.
template <typename Action>
auto WithStore(Action&& action) {
    // The lock covers lookup, creation and action together, so two first callers cannot each
    // install a store. It is not recursive: an action must not call PlayerPrefs.
    std::lock_guard lock(Mutex());
    std::shared_ptr<PreferenceStore> store = Services::Share<PreferenceStore>();
    if (!store) {
        store = std::make_shared<MemoryPreferenceStore>();
        Services::Set<PreferenceStore>(store);
    }
    // The plain auto return type yields a value, not a reference into the store, so the result
    // remains valid after the lock is released.
    return action(*store);
}

}  // namespace

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    return WithStore([&](PreferenceStore& s) { return s.GetInt(key, defaultValue); });
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    WithStore([&](PreferenceStore& s) { s.SetInt(key, value); });
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return WithStore([&](PreferenceStore& s) { return s.GetFloat(key, defaultValue); });
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    WithStore([&](PreferenceStore& s) { s.SetFloat(key, value); });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return WithStore([&](PreferenceStore& s) { return s.GetString(key, defaultValue); });
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    WithStore([&](PreferenceStore& s) { s.SetString(key, value); });
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return WithStore([&](PreferenceStore& s) { return s.HasKey(key); });
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    WithStore([&](PreferenceStore& s) { s.DeleteKey(key); });
}

void PlayerPrefs::DeleteAll() {
    WithStore([](PreferenceStore& s) { s.DeleteAll(); });
}

// Values already written to an earlier store are not carried over, so this belongs before the
// first write.
PreferenceBacking PlayerPrefs::OpenInDataFolder(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    if (auto store = SqlitePreferenceStore::Open(file)) {
        Debug::Log("Preferences: using {}", file);
        Services::Set<PreferenceStore>(std::move(store));
        return PreferenceBacking::Sqlite;
    }
    Debug::LogWarning("Preferences: they live in memory for this run and will not be kept");
    // Replaces any store set before, so the returned backing matches the one in use.
    Services::Set<PreferenceStore>(std::make_shared<MemoryPreferenceStore>());
    return PreferenceBacking::Memory;
}

}  // namespace engine

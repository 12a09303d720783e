#pragma once
// The preferences the game reads and writes by key: a static facade over the current store,
// the PreferenceStore on engine::Services. Until a store is set there (or the data folder
// opened) the values live in a memory store; taking the store out starts a fresh one.
//
// Every call is serialised by one lock, so a continuation running on another thread (the
// remote values) may write while the main thread reads.
#include "engine/PreferenceStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class PreferenceBacking { Sqlite, Memory };

class PlayerPrefs {
public:
    // The database file that OpenInDataFolder uses inside the data folder.
    static constexpr std::string_view kFileName = "prefs.db";

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Opens the SQLite store at folder/prefs.db; when it cannot be used the reason is logged,
    // a line says that preferences live in memory for this run, and a memory store is used.
    static PreferenceBacking OpenInDataFolder(const std::filesystem::path& folder);
};

}  // namespace engine

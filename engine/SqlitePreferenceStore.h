#pragma once
// Preferences kept in an SQLite database (one table of key and value, in WAL mode). Every
// write is its own committed transaction, so a crash of the game loses no flag; reads come
// from an in-memory copy loaded when the store opens.
//
// A write that fails (disk full, the file locked by another process for too long) is logged
// and the value stays in the in-memory copy, so the run goes on with what the game set.
#include "engine/PreferenceStore.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferenceStore : public PreferenceStore {
public:
    // How long a statement waits for another connection's lock before giving up.
    static constexpr int kBusyTimeoutMs = 200;

    // Opens or creates the database, making its folder if needed. Returns nullptr, with a log
    // line that names the file and the reason, when the folder cannot be made or written, or
    // another process keeps it locked. A file that is not a database or fails its integrity check
    // is damage: it is kept aside ("prefs.db.damaged-<time>", with its log), said once in the log,
    // and a fresh database takes its place.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file);

    // What a start reads of the file. The game's flags are a few dozen short keys and values; a
    // database that something else filled is read up to these bounds (in key order), and what
    // lies beyond them stays in the file, unread, with one line in the log.
    static constexpr int kMaxKeyBytes = 128;
    static constexpr int kMaxTextBytes = 64 * 1024;
    static constexpr int kMaxEntries = 1024;
    static constexpr std::size_t kMaxTotalBytes = 1024 * 1024;  // keys and texts together

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    void SetInt(std::string_view key, int32_t value) override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    const std::filesystem::path& File() const { return _file; }

private:
    SqlitePreferenceStore(std::filesystem::path file, sqlite3* db);

    // One try; a failure that is damage goes to `damage` (when given) instead of the log.
    static std::unique_ptr<SqlitePreferenceStore> OpenOnce(const std::filesystem::path& file,
                                                           std::string* damage);
    bool Prepare(std::string& error, int& code);
    bool LoadValues(std::string& error, int& code);
    static void BindKey(sqlite3_stmt* statement, std::string_view key);
    // Runs a prepared statement that returns no rows; logs and returns false on failure.
    bool Run(sqlite3_stmt* statement, std::string_view action, std::string_view key);

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    MemoryPreferenceStore _cache;
};

}  // namespace engine

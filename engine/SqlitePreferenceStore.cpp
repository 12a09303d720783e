#include "engine/SqlitePreferenceStore.h"

#include "engine/Debug.h"

#include <fmt/format.h>
#include <fmt/std.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

namespace engine {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
// The value column has no declared type, so SQLite keeps each value's own storage class
// (INTEGER, REAL or TEXT), which is how the type of a key is remembered.
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectBounded =
    "SELECT key, value FROM prefs WHERE length(CAST(key AS BLOB)) <= ?1 AND "
    "(typeof(value) <> 'text' OR length(CAST(value AS BLOB)) <= ?2) LIMIT ?3";
constexpr const char* kCountAll = "SELECT count(*) FROM prefs";

// Finalizes a statement on every return path. A statement left alive would make sqlite3_close
// refuse to close the connection.
struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// The first column of every row of a statement, or nullopt (with the reason in error).
std::optional<std::vector<std::string>> QueryColumn(sqlite3* db, const char* sql, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return std::nullopt;
    }
    Statement statement(raw);
    std::vector<std::string> rows;
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        // The text belongs to SQLite and lasts only until the next step, so it is copied. It is
        // null for an SQL NULL, which std::string cannot be built from.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        rows.emplace_back(text ? text : "");
    }
    // The loop also stops on an error, so rows read before it are dropped rather than passed off
    // as the whole answer.
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return std::nullopt;
    }
    return rows;
}

// Runs SQL whose rows, if any, are not needed. The message is copied at once because the next call
// on the connection may replace it.
bool Execute(sqlite3* db, const char* sql, std::string& error) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

void LogOpenFailure(const std::filesystem::path& file, std::string_view reason) {
    Debug::LogError("Preferences: cannot use the database {} ({})", file, reason);
}

// The file is no database, or a damaged one: not a lock held elsewhere, not a permission.
bool IsDamage(int code) {
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// A name beside `file` for keeping a damaged database: "prefs.db.damaged-20261231-235959".
std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = file.string() + ".damaged-" + stamp;
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path name = n == 1 ? base : fmt::format("{}-{}", base, n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(name, ec))) return name;
    }
    return {};
}

// Moves the database and its write-ahead log aside, under one name; the kept path or empty.
std::filesystem::path KeepAside(const std::filesystem::path& file) {
    const std::filesystem::path aside = FreeAsideName(file);
    if (aside.empty() || std::rename(file.c_str(), aside.c_str()) != 0) return {};
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string from = file.string() + suffix;
        const std::string to = aside.string() + suffix;
        std::rename(from.c_str(), to.c_str());  // absent most of the time
    }
    return aside;
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& file) {
    std::string damage;
    if (auto store = OpenOnce(file, &damage)) return store;
    if (damage.empty()) return nullptr;
    // A damaged database is kept for a look, never overwritten, and a fresh one takes its place:
    // the flags start over once, instead of living in memory at every start from now on.
    const std::filesystem::path aside = KeepAside(file);
    if (aside.empty()) {
        LogOpenFailure(file, fmt::format("{}; it cannot be moved aside", damage));
        return nullptr;
    }
    Debug::LogWarning(
        "Preferences: the database {} is damaged ({}); it is kept as {} and a fresh one is started", file,
        damage, aside);
    return OpenOnce(file, nullptr);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenOnce(const std::filesystem::path& file,
                                                                       std::string* damage) {
    // A failure that is damage is handed to the caller when it asks for it, any other is logged.
    auto refuse = [&](std::string_view reason, bool damaged) -> std::unique_ptr<SqlitePreferenceStore> {
        if (damage && damaged) {
            *damage = std::string(reason);
        } else {
            LogOpenFailure(file, reason);
        }
        return nullptr;
    };
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return refuse(fmt::format("its folder cannot be created: {}", ec.message()), false);
    }

    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        const std::string reason = db ? sqlite3_errmsg(db) : "out of memory";
        const bool damaged = db && IsDamage(sqlite3_errcode(db));
        sqlite3_close(db);
        return refuse(reason, damaged);
    }
    // From here on the store owns the handle and closes it on every early return.
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(file, db));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    auto failed = [&](std::string_view reason) { return refuse(reason, IsDamage(sqlite3_errcode(db))); };

    // SQLite quietly falls back to read-only when the file cannot be written.
    if (sqlite3_db_readonly(db, "main") == 1) return refuse("the file or its folder is not writable", false);

    std::string error;
    // The first statement reads the file header: a file that is not a database fails here.
    auto mode = QueryColumn(db, "PRAGMA journal_mode = WAL", error);
    if (!mode) return failed(error);
    if (mode->empty() || (*mode)[0] != "wal") {
        Debug::LogWarning("Preferences: {} stays in journal mode '{}' (WAL refused)", file,
                          mode->empty() ? "?" : (*mode)[0]);
    }
    // In WAL mode a commit is in the log file before it returns: a crash of the process keeps
    // it, and the database stays consistent even if the machine loses power.
    if (!Execute(db, "PRAGMA synchronous = NORMAL", error)) return failed(error);

    auto check = QueryColumn(db, "PRAGMA quick_check", error);
    if (!check) return failed(fmt::format("integrity check failed: {}", error));
    if (check->empty() || (*check)[0] != "ok") {
        return refuse(fmt::format("integrity check failed: {}", check->empty() ? "no answer" : (*check)[0]),
                      true);
    }

    // Taking the write lock once at start tells at once whether another process holds the
    // database (then the game would stall on every write) or it cannot be written.
    if (!Execute(db, "BEGIN IMMEDIATE", error)) return failed(error);
    if (!Execute(db, kCreateTable, error) || !Execute(db, "COMMIT", error)) {
        const bool damaged = IsDamage(sqlite3_errcode(db));
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return refuse(error, damaged);
    }

    int code = SQLITE_OK;
    if (!store->Prepare(error, code) || !store->LoadValues(error, code)) return refuse(error, IsDamage(code));
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file, sqlite3* db)
    : _file(std::move(file)), _db(db) {}

// Statements go before the connection, which cannot close while one is alive. Those that Prepare
// never reached are null, and finalizing null does nothing.
SqlitePreferenceStore::~SqlitePreferenceStore() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    sqlite3_finalize(_deleteAll);
    sqlite3_close(_db);
}

bool SqlitePreferenceStore::Prepare(std::string& error, int& code) {
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {kUpsert, &_upsert}, {kDelete, &_delete}, {kDeleteAll, &_deleteAll}};
    for (const auto& [sql, target] : statements) {
        if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(_db);
            code = sqlite3_errcode(_db);
            return false;
        }
    }
    return true;
}

bool SqlitePreferenceStore::LoadValues(std::string& error, int& code) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(_db, kSelectBounded, -1, &raw, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
        code = sqlite3_errcode(_db);
        return false;
    }
    Statement select(raw);
    sqlite3_bind_int(raw, 1, kMaxKeyBytes);
    sqlite3_bind_int(raw, 2, kMaxTextBytes);
    sqlite3_bind_int(raw, 3, kMaxEntries);
    int rc;
    int read = 0;
    std::size_t bytes = 0;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(raw, 0)));
        bytes += key.size() + static_cast<size_t>(sqlite3_column_bytes(raw, 1));
        if (bytes > kMaxTotalBytes) {
            rc = SQLITE_DONE;
            break;
        }
        ++read;
        switch (sqlite3_column_type(raw, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(raw, 1);
                if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
                    Debug::LogWarning("Preferences: {}: '{}' holds {}, out of range; ignored", _file, key, v);
                } else {
                    _cache.Set(key, static_cast<int32_t>(v));
                }
                break;
            }
            case SQLITE_FLOAT:
                _cache.Set(key, static_cast<float>(sqlite3_column_double(raw, 1)));
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
                _cache.Set(key, std::string(text, static_cast<size_t>(sqlite3_column_bytes(raw, 1))));
                break;
            }
            default:
                // NULL (SQLite stores a NaN float as NULL) or a blob written by someone else.
                Debug::LogWarning("Preferences: {}: '{}' holds no usable value; ignored", _file, key);
                break;
        }
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(_db);
        code = rc;
        return false;
    }
    if (auto all = QueryColumn(_db, kCountAll, error); all && !all->empty()) {
        const long long total = std::atoll((*all)[0].c_str());
        if (total > read) {
            Debug::LogWarning(
                "Preferences: {}: {} of its {} entries are beyond what the game reads (keys of at most {} "
                "bytes, texts of at most {}, {} entries, {} bytes in all) and stay in the file unread",
                _file, total - read, total, kMaxKeyBytes, kMaxTextBytes, kMaxEntries, kMaxTotalBytes);
        }
    }
    return true;
}

// Steps a statement that is already bound, then makes it ready for the next caller whether or not
// it succeeded. An empty key leaves only the action in the log line.
bool SqlitePreferenceStore::Run(sqlite3_stmt* statement, std::string_view action, std::string_view key) {
    const int rc = sqlite3_step(statement);
    const bool ok = rc == SQLITE_DONE;
    if (!ok) {
        const std::string subject = key.empty() ? std::string(action) : fmt::format("{} '{}'", action, key);
        Debug::LogError("Preferences: {} in {} failed ({}); the change is kept for this run only", subject,
                        _file, sqlite3_errmsg(_db));
    }
    // SQLite refuses new bindings on a statement that has been stepped and not reset. Clearing
    // them also drops the pointers into the caller's strings.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

// SQLITE_STATIC makes SQLite keep the pointer without copying, so the key's characters must stay
// alive until Run returns. The length is passed because a string_view need not end in a null.
void SqlitePreferenceStore::BindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

int32_t SqlitePreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return _cache.GetInt(key, defaultValue);
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return _cache.GetFloat(key, defaultValue);
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return _cache.GetString(key, defaultValue);
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    return _cache.HasKey(key);
}

// The cache changes first and Run's result is dropped, so the new value is readable even when the
// write fails.
void SqlitePreferenceStore::SetInt(std::string_view key, int32_t value) {
    _cache.SetInt(key, value);
    BindKey(_upsert, key);
    sqlite3_bind_int(_upsert, 2, value);
    Run(_upsert, "writing", key);
}

// Widening to double is exact, so LoadValues narrows it back to the same float.
void SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
    _cache.SetFloat(key, value);
    BindKey(_upsert, key);
    sqlite3_bind_double(_upsert, 2, static_cast<double>(value));
    Run(_upsert, "writing", key);
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    _cache.SetString(key, value);
    BindKey(_upsert, key);
    sqlite3_bind_text(_upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    Run(_upsert, "writing", key);
}

// A key the cache does not hold costs no write transaction.
void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    if (!_cache.HasKey(key)) return;
    _cache.DeleteKey(key);
    BindKey(_delete, key);
    Run(_delete, "deleting", key);
}

void SqlitePreferenceStore::DeleteAll() {
    _cache.DeleteAll();
    Run(_deleteAll, "erasing every key", {});
}

}  // namespace engine

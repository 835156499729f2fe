#include "engine/storage/player_prefs.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <unordered_map>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/systems.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

enum class Kind { Int = 0, Float = 1, String = 2 };

struct Value {
    Kind kind = Kind::Int;
    int i = 0;
    float f = 0;
    std::string s;
};

struct PrefsState {
    bool loaded = false;
    std::string path;  // database file the values were read from ("" = memory only)
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::unordered_map<std::string, Value> values;
    std::set<std::string> dirty;  // keys set or deleted since the last save
    bool clearAll = false;
};

PrefsState& S() {
    static PrefsState s;
    return s;
}

void CloseDb() {
    auto& s = S();
    sqlite3_finalize(s.upsert);
    sqlite3_finalize(s.remove);
    s.upsert = s.remove = nullptr;
    if (s.db) sqlite3_close(s.db);
    s.db = nullptr;
}

std::string DbError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

bool Exec(sqlite3* db, const char* sql, std::string& err) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    err = msg ? msg : DbError(db);
    sqlite3_free(msg);
    return false;
}

// Opens (creating when absent) and reads every row into values. False with err on any fault.
bool OpenAndRead(const std::string& path, std::unordered_map<std::string, Value>& out, std::string& err) {
    auto& s = S();
    if (sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        err = DbError(s.db);
        return false;
    }
    sqlite3_busy_timeout(s.db, 2000);
    // WAL with full sync: a committed save survives a crash or power loss; an interrupted one
    // is rolled back on the next open.
    if (!Exec(s.db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", err)) return false;
    if (!Exec(s.db, "CREATE TABLE IF NOT EXISTS prefs (key BLOB PRIMARY KEY, kind INTEGER NOT NULL, value)", err))
        return false;
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(s.db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        err = DbError(s.db);
        return false;
    }
    bool ok = sqlite3_step(check) == SQLITE_ROW &&
              std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
    if (!ok) err = "integrity check failed";
    sqlite3_finalize(check);
    if (!ok) return false;

    sqlite3_stmt* sel = nullptr;
    if (sqlite3_prepare_v2(s.db, "SELECT key, kind, value FROM prefs", -1, &sel, nullptr) != SQLITE_OK) {
        err = DbError(s.db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(sel)) == SQLITE_ROW) {
        auto* kp = static_cast<const char*>(sqlite3_column_blob(sel, 0));
        std::string key(kp ? kp : "", static_cast<size_t>(sqlite3_column_bytes(sel, 0)));
        int kind = sqlite3_column_int(sel, 1);
        Value v;
        if (kind == static_cast<int>(Kind::Int) && sqlite3_column_type(sel, 2) == SQLITE_INTEGER) {
            v.kind = Kind::Int;
            v.i = static_cast<int>(sqlite3_column_int64(sel, 2));
        } else if (kind == static_cast<int>(Kind::Float) && sqlite3_column_type(sel, 2) == SQLITE_FLOAT) {
            v.kind = Kind::Float;
            v.f = static_cast<float>(sqlite3_column_double(sel, 2));
        } else if (kind == static_cast<int>(Kind::String) &&
                   (sqlite3_column_type(sel, 2) == SQLITE_BLOB || sqlite3_column_type(sel, 2) == SQLITE_TEXT)) {
            v.kind = Kind::String;
            auto* p = static_cast<const char*>(sqlite3_column_blob(sel, 2));
            v.s.assign(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(sel, 2)));
        } else {
            Debug::LogWarning("PlayerPrefs: skipped a stored value of unknown kind");
            continue;
        }
        out[std::move(key)] = std::move(v);
    }
    if (rc != SQLITE_DONE) err = DbError(s.db);
    sqlite3_finalize(sel);
    if (rc != SQLITE_DONE) return false;

    if (sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                           &s.upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?1", -1, &s.remove, nullptr) != SQLITE_OK) {
        err = DbError(s.db);
        return false;
    }
    return true;
}

// Keeps an unreadable store (and its journal) under a new name, so nothing is destroyed.
void MoveAside(const std::string& path) {
    std::string aside = path + ".corrupt-" + std::to_string(Clock::NowUnixMs());
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) Debug::LogError("PlayerPrefs: could not move " + path + suffix + " aside: " + ec.message());
    }
    Debug::LogError("PlayerPrefs: the stored preferences could not be read and were moved to " + aside +
                    "; starting with empty values");
}

void EnsureLoaded() {
    auto& s = S();
    std::string path = PlayerPrefs::DatabasePath();
    if (s.loaded && s.path == path) return;
    if (s.loaded) PlayerPrefs::Reset();  // the data folder changed: a different store
    s.loaded = true;
    s.path = path;
    if (path.empty()) {
        Debug::LogWarning("PlayerPrefs: no persistent-data folder; values are kept in memory only");
        return;
    }
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::unordered_map<std::string, Value> read;
    std::string err;
    if (OpenAndRead(path, read, err)) {
        s.values = std::move(read);
        return;
    }
    CloseDb();
    Debug::LogError("PlayerPrefs: cannot read " + path + ": " + err);
    MoveAside(path);
    read.clear();
    if (!OpenAndRead(path, read, err)) {
        CloseDb();
        Debug::LogError("PlayerPrefs: cannot create " + path + ": " + err + "; values are kept in memory only");
    }
}

void Put(const std::string& key, Value v) {
    EnsureLoaded();
    auto& s = S();
    s.values[key] = std::move(v);
    s.dirty.insert(key);
}

const Value* Find(const std::string& key, Kind kind) {
    EnsureLoaded();
    auto it = S().values.find(key);
    return it != S().values.end() && it->second.kind == kind ? &it->second : nullptr;
}

bool Step(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE;
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int def) {
    auto* v = Find(key, Kind::Int);
    return v ? v->i : def;
}
void PlayerPrefs::SetInt(const std::string& key, int value) { Put(key, Value{Kind::Int, value, 0, {}}); }

float PlayerPrefs::GetFloat(const std::string& key, float def) {
    auto* v = Find(key, Kind::Float);
    return v ? v->f : def;
}
void PlayerPrefs::SetFloat(const std::string& key, float value) { Put(key, Value{Kind::Float, 0, value, {}}); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    auto* v = Find(key, Kind::String);
    return v ? v->s : def;
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Put(key, Value{Kind::String, 0, 0, value});
}

bool PlayerPrefs::HasKey(const std::string& key) {
    EnsureLoaded();
    return S().values.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    EnsureLoaded();
    if (S().values.erase(key)) S().dirty.insert(key);
}

void PlayerPrefs::DeleteAll() {
    EnsureLoaded();
    auto& s = S();
    s.values.clear();
    s.dirty.clear();
    s.clearAll = true;
}

bool PlayerPrefs::HasUnsavedChanges() { return S().loaded && (S().clearAll || !S().dirty.empty()); }

bool PlayerPrefs::Save() {
    EnsureLoaded();
    auto& s = S();
    if (!HasUnsavedChanges()) return true;
    if (!s.db) {
        if (!s.path.empty()) Debug::LogError("PlayerPrefs: Save failed: no database open");
        return false;
    }
    std::string err;
    if (!Exec(s.db, "BEGIN IMMEDIATE", err)) {
        Debug::LogError("PlayerPrefs: Save failed: " + err);
        return false;
    }
    bool ok = true;
    if (s.clearAll) ok = Exec(s.db, "DELETE FROM prefs", err);
    for (auto it = s.dirty.begin(); ok && it != s.dirty.end(); ++it) {
        const std::string& key = *it;
        auto v = s.values.find(key);
        sqlite3_stmt* st = v == s.values.end() ? s.remove : s.upsert;
        sqlite3_bind_blob(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (v != s.values.end()) {
            sqlite3_bind_int(st, 2, static_cast<int>(v->second.kind));
            switch (v->second.kind) {
                case Kind::Int: sqlite3_bind_int64(st, 3, v->second.i); break;
                case Kind::Float: sqlite3_bind_double(st, 3, v->second.f); break;
                case Kind::String:
                    sqlite3_bind_blob(st, 3, v->second.s.data(), static_cast<int>(v->second.s.size()),
                                      SQLITE_TRANSIENT);
                    break;
            }
        }
        ok = Step(st);
        if (!ok) err = DbError(s.db);
    }
    if (ok) ok = Exec(s.db, "COMMIT", err);
    if (!ok) {
        std::string ignored;
        Exec(s.db, "ROLLBACK", ignored);
        Debug::LogError("PlayerPrefs: Save failed: " + err);
        return false;
    }
    s.dirty.clear();
    s.clearAll = false;
    return true;
}

std::string PlayerPrefs::DatabasePath() {
    if (Application::persistentDataPath.empty()) return {};
    return Application::persistentDataPath + "/playerprefs.sqlite";
}

void PlayerPrefs::Reset() {
    CloseDb();
    auto& s = S();
    s.loaded = false;
    s.path.clear();
    s.values.clear();
    s.dirty.clear();
    s.clearAll = false;
}

void PlayerPrefs::Install() {
    auto flush = [] {
        if (HasUnsavedChanges()) Save();
    };
    Systems::Add(Phase::Pause, "PlayerPrefs", flush);
    Systems::Add(Phase::Quit, "PlayerPrefs", flush);
    Systems::AddReset("PlayerPrefs", [] { Reset(); });
}

}  // namespace engine

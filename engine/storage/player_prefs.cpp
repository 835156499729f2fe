/*
 * Keeps typed key-value settings in memory and saves them to an SQLite file. Every get, set or
 * delete first goes through EnsureLoaded, which opens the store on first use, reads all rows into
 * one shared state and notices when the data folder has changed. Edits touch only that state and
 * mark their keys; SaveLoaded later writes the marked keys in one transaction. A store that is
 * busy, read-only or damaged settles into an access mode that decides whether saving is possible,
 * while reads and edits go on working in memory.
 */
#include "engine/storage/player_prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/systems.h"
#include "engine/storage/settings.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// These numbers are written to the kind column, so changing them would make existing rows read as
// another type or be skipped.
enum class Kind { Int = 0, Float = 1, String = 2 };

// Only the member that matches kind carries the value; the others stay at their defaults.
struct Value {
    Kind kind = Kind::Int;
    int i = 0;
    float f = 0;
    std::string s;
};

// How the store of this run is held.
enum class Access {
    Writable,     // read and saved as usual
    ReadOnly,     // read from a store that cannot be written; nothing is saved this run
    Unavailable,  // busy, locked or failing: defaults this run, nothing saved over the store
    MemoryOnly,   // no data folder, or no store could be created: values live in memory
};

// The path, the database handle and the values belong together: a change of folder goes through
// Reset, which clears them all before another store is read.
struct PrefsState {
    bool loaded = false;
    std::string path;  // database file the values were read from ("" = memory only)
    Access access = Access::MemoryOnly;
    std::string why;  // why the store is not writable, for Save's error
    bool saveRefusalLogged = false;
    std::string refusedSwitchTo;  // data folder a switch was refused for (logged once)
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::unordered_map<std::string, Value> values;
    std::set<std::string> dirty;  // keys set or deleted since the last save
    // DeleteAll happened since the last save: the table is emptied before the dirty keys are
    // written.
    bool clearAll = false;
};

PrefsState& S() {
    static PrefsState s;
    return s;
}

// Statements are finalized before the handle is closed, because sqlite3_close refuses while any
// are outstanding. Clearing the pointers lets this run again, or after a half-finished open,
// without harm.
void CloseDb() {
    auto& s = S();
    sqlite3_finalize(s.upsert);
    sqlite3_finalize(s.remove);
    s.upsert = s.remove = nullptr;
    if (s.db) sqlite3_close(s.db);
    s.db = nullptr;
}

// sqlite3_open_v2 leaves a null handle when it cannot allocate one, so there is no message to ask
// for.
std::string DbError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// What a failed open or read means for the store.
enum class Fault { None, Busy, ReadOnly, Corrupt, Other };

// Extended result codes keep the primary code in the low byte, so the mask folds them together:
// SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
Fault Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE: return Fault::None;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return Fault::Busy;
        case SQLITE_READONLY:
        // A file that cannot be opened counts as read-only, so EnsureLoaded still tries to read it
        // without writing.
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH: return Fault::ReadOnly;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return Fault::Corrupt;
        default: return Fault::Other;
    }
}

struct Failure {
    Fault fault = Fault::None;
    std::string err;
};

// Leaves err alone on success. The message is allocated by SQLite and must go back through
// sqlite3_free, which accepts null.
int Exec(sqlite3* db, const char* sql, std::string& err) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) err = msg ? msg : DbError(db);
    sqlite3_free(msg);
    return rc;
}

// Records the fault and returns true when rc is an error. A message already in f.err, as Exec
// leaves it, is kept over the handle's general one.
bool Failed(int rc, sqlite3* db, Failure& f) {
    if (Classify(rc) == Fault::None) return false;
    f.fault = Classify(rc);
    if (f.err.empty()) f.err = DbError(db);
    return true;
}

int BusyWaitMs() { return std::max(0, Settings::GetInt("storage.busy_wait_ms", 1000)); }
// At least one attempt, whatever the setting says, since EnsureLoaded's loop would otherwise never
// open the store.
int BusyAttempts() { return std::max(1, Settings::GetInt("storage.busy_attempts", 3)); }

// A float is stored as a REAL; NaN (which SQLite turns into NULL) as its four bytes.
void BindFloat(sqlite3_stmt* st, float f) {
    if (std::isnan(f)) {
        // The bytes are copied as they are, so the NaN's payload survives and ReadFloat can
        // restore it.
        unsigned char bits[sizeof f];
        std::memcpy(bits, &f, sizeof f);
        sqlite3_bind_blob(st, 3, bits, sizeof bits, SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_double(st, 3, f);
    }
}

// Accepts just the two forms BindFloat writes; a blob of another length is rejected before it is
// copied. Each float fits a double exactly, so the round trip loses nothing.
bool ReadFloat(sqlite3_stmt* sel, float& f) {
    if (sqlite3_column_type(sel, 2) == SQLITE_FLOAT) {
        f = static_cast<float>(sqlite3_column_double(sel, 2));
        return true;
    }
    if (sqlite3_column_type(sel, 2) == SQLITE_BLOB && sqlite3_column_bytes(sel, 2) == sizeof f) {
        std::memcpy(&f, sqlite3_column_blob(sel, 2), sizeof f);
        return true;
    }
    return false;
}

// Checks the store and reads every row of db into out.
bool CheckAndRead(sqlite3* db, std::unordered_map<std::string, Value>& out, Failure& f) {
    // quick_check yields a single row "ok" for a sound file and rows describing the damage
    // otherwise.
    sqlite3_stmt* check = nullptr;
    if (Failed(sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr), db, f)) return false;
    int rc = sqlite3_step(check);
    bool ok = rc == SQLITE_ROW && std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
    // A row with other text means damage; a failed step is classified by its own code, so a lock
    // met here still counts as busy and can be retried.
    if (rc == SQLITE_ROW && !ok)
        f = {Fault::Corrupt, "integrity check failed"};
    else if (!ok)
        Failed(rc, db, f);
    sqlite3_finalize(check);
    if (!ok) return false;

    sqlite3_stmt* sel = nullptr;
    if (Failed(sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &sel, nullptr), db, f)) return false;
    while ((rc = sqlite3_step(sel)) == SQLITE_ROW) {
        // SQLite returns null for a zero-length blob, hence the fallback to "". Taking the length
        // from the column keeps keys with embedded zero bytes whole.
        auto* kp = static_cast<const char*>(sqlite3_column_blob(sel, 0));
        std::string key(kp ? kp : "", static_cast<size_t>(sqlite3_column_bytes(sel, 0)));
        int kind = sqlite3_column_int(sel, 1);
        Value v;
        // The kind and the column's actual type must agree. A row that fails is skipped with a
        // warning and its key reads as missing, but the row stays in the table.
        if (kind == static_cast<int>(Kind::Int) && sqlite3_column_type(sel, 2) == SQLITE_INTEGER) {
            v.kind = Kind::Int;
            v.i = static_cast<int>(sqlite3_column_int64(sel, 2));
        } else if (kind == static_cast<int>(Kind::Float) && ReadFloat(sel, v.f)) {
            v.kind = Kind::Float;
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
    // The loop also ends on an error, so the last code tells a full read from a broken one. On
    // failure out may hold some rows, and the callers discard them.
    bool done = !Failed(rc, db, f);
    sqlite3_finalize(sel);
    return done;
}

// Opens the store for writing (creating it when absent) and reads it.
bool OpenWritable(const std::string& path, std::unordered_map<std::string, Value>& out, Failure& f) {
    auto& s = S();
    // The handle goes into the shared state even when opening fails, and SQLite wants it closed
    // then too; the caller must run CloseDb after a false result.
    int rc = sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (Failed(rc, s.db, f)) return false;
    sqlite3_busy_timeout(s.db, BusyWaitMs());
    // SQLite may quietly open a write-protected file read-only and report success, so the mode is
    // asked for explicitly.
    if (sqlite3_db_readonly(s.db, "main") == 1) {
        f = {Fault::ReadOnly, "the file is read-only"};
        return false;
    }
    // WAL with full sync: a committed save survives a crash or power loss; an interrupted one
    // is rolled back on the next open.
    if (Failed(Exec(s.db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", f.err), s.db, f)) return false;
    // The value column has no declared type, so SQLite keeps each value in the form it was bound.
    // The type checks on reading rely on that.
    if (Failed(
            Exec(s.db, "CREATE TABLE IF NOT EXISTS prefs (key BLOB PRIMARY KEY, kind INTEGER NOT NULL, value)", f.err),
            s.db, f))
        return false;
    if (!CheckAndRead(s.db, out, f)) return false;
    // Prepared once and reused by each save. Replacing an old row works because key is the primary
    // key; parameters 1 to 3 match the numbers bound in SaveLoaded and BindFloat.
    if (Failed(sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                                  &s.upsert, nullptr),
               s.db, f) ||
        Failed(sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?1", -1, &s.remove, nullptr), s.db, f))
        return false;
    return true;
}

// Reads a store that cannot be written (read-only file or folder: no journal can be made).
bool OpenReadOnly(const std::string& path, std::unordered_map<std::string, Value>& out, Failure& f) {
    sqlite3* db = nullptr;
    // immutable=1 makes SQLite skip locking and the shared-memory file, which could not be created
    // in a read-only folder.
    char* uri = sqlite3_mprintf("file:%q?mode=ro&immutable=1", path.c_str());
    int rc = sqlite3_open_v2(uri, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_free(uri);
    // The handle stays local, so the shared one remains null and SaveLoaded has nothing to write
    // through.
    bool ok = !Failed(rc, db, f) && CheckAndRead(db, out, f);
    sqlite3_close(db);
    return ok;
}

// Lists the moved-aside databases without their journals: the stamp must be all digits, so a name
// ending in "-wal" is left out. That also lets PruneAsideCopies parse each stamp as a number.
std::vector<fs::path> AsideCopies(const std::string& path) {
    std::vector<fs::path> out;
    std::error_code ec;
    const std::string prefix = fs::path(path).filename().string() + ".corrupt-";
    for (auto it = fs::directory_iterator(fs::path(path).parent_path(), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::string stamp = name.substr(prefix.size());
        if (!stamp.empty() && std::all_of(stamp.begin(), stamp.end(), ::isdigit)) out.push_back(it->path());
    }
    return out;
}

// Only the newest moved-aside copy is worth keeping; older ones would pile up for ever.
void PruneAsideCopies(const std::string& path) {
    auto copies = AsideCopies(path);
    auto stamp = [&](const fs::path& p) {
        // 9 is the length of ".corrupt-"; what follows is the stamp.
        return std::stoull(p.filename().string().substr(fs::path(path).filename().string().size() + 9));
    };
    // Newest first, compared as numbers: as text, "9" would sort above "10".
    std::sort(copies.begin(), copies.end(), [&](auto& a, auto& b) { return stamp(a) > stamp(b); });
    // Index 0 is the copy to keep, so with none or one nothing is removed. Each copy goes together
    // with its journal files.
    for (size_t i = 1; i < copies.size(); ++i) {
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(copies[i].string() + suffix, ec);
    }
}

// Keeps a damaged store (and its journal) under a new name, so nothing is destroyed. False
// when the store could not be moved.
bool MoveAside(const std::string& path, std::string& aside, std::string& err) {
    // The stamp is the time in milliseconds; if that name is taken, a growing n is added until a
    // free one turns up. The database must be closed before this is called.
    aside = path + ".corrupt-" + std::to_string(Clock::NowUnixMs());
    for (int n = 1; fs::exists(aside); ++n) aside = path + ".corrupt-" + std::to_string(Clock::NowUnixMs() + n);
    std::error_code ec;
    // The database moves first: if that fails, its journals have not been touched and the store is
    // still whole in its old place.
    fs::rename(path, aside, ec);
    if (ec) {
        err = ec.message();
        return false;
    }
    // The journals take the same new stem, because SQLite finds them by the database's name.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            // A journal left behind would be replayed into the new store.
            fs::remove(path + suffix, ec);
            Debug::LogWarning("PlayerPrefs: dropped the journal " + path + suffix + " of the damaged store");
        }
    }
    PruneAsideCopies(path);
    return true;
}

void SetNotWritable(Access access, std::string why) {
    auto& s = S();
    s.access = access;
    s.why = std::move(why);
}

void EnsureLoaded();
bool SaveLoaded();

// The data folder changed: the unsaved changes are written to the store they belong to first.
// When that fails the switch is refused (loudly) and the old store stays in use until they
// are saved, so no edit is dropped without a word.
bool SwitchStore(const std::string& to) {
    auto& s = S();
    if (PlayerPrefs::HasUnsavedChanges() && s.access == Access::Writable) {
        // SaveLoaded rather than Save: Save would call EnsureLoaded, see the changed path and come
        // straight back here.
        if (!SaveLoaded()) {
            if (s.refusedSwitchTo != to)
                Debug::LogError("PlayerPrefs: the data folder changed to " + to + " while changes to " + s.path +
                                " could not be saved; staying on " + s.path + " until Save succeeds");
            s.refusedSwitchTo = to;
            return false;
        }
    } else if (PlayerPrefs::HasUnsavedChanges()) {
        Debug::LogError("PlayerPrefs: the data folder changed to " + to + "; " + std::to_string(s.dirty.size()) +
                        " unsaved change(s) could not be saved to " + (s.path.empty() ? "memory" : s.path) + " (" +
                        s.why + ") and are dropped");
    }
    // Leaves loaded false and the old database closed, so EnsureLoaded goes on to open the new
    // store.
    PlayerPrefs::Reset();
    return true;
}

void EnsureLoaded() {
    auto& s = S();
    std::string path = PlayerPrefs::DatabasePath();
    // The path is compared on every access, which is how a changed data folder is noticed.
    if (s.loaded && s.path == path) return;
    // A refused switch is tried again only once a Save has written the changes, so reads do
    // not wait on a busy store each time.
    if (s.loaded && s.refusedSwitchTo == path && PlayerPrefs::HasUnsavedChanges()) return;
    if (s.loaded && !SwitchStore(path)) return;
    // Set before opening, so a failed load is not repeated on every read; each way out below
    // leaves an access mode behind.
    s.loaded = true;
    s.path = path;
    if (path.empty()) {
        SetNotWritable(Access::MemoryOnly, "no persistent-data folder");
        Debug::LogWarning("PlayerPrefs: no persistent-data folder; values are kept in memory only");
        return;
    }
    std::error_code ec;
    // An error here is not checked, as the open that follows then fails and is classified.
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::unordered_map<std::string, Value> read;
    Failure f;
    // Only a busy store is worth another try; any other fault leaves the loop at once. Each round
    // starts with an empty map and a closed handle.
    for (int attempt = 0; attempt < BusyAttempts(); ++attempt) {
        read.clear();
        f = {};
        if (OpenWritable(path, read, f)) {
            s.access = Access::Writable;
            s.values = std::move(read);
            return;
        }
        CloseDb();
        if (f.fault != Fault::Busy) break;
    }
    // An unclassified fault, such as an I/O error, earns a read-only try only if there is a file
    // to read.
    if (f.fault == Fault::ReadOnly || (f.fault == Fault::Other && fs::exists(path, ec))) {
        Failure r;
        read.clear();
        if (OpenReadOnly(path, read, r)) {
            s.values = std::move(read);
            SetNotWritable(Access::ReadOnly, "the store cannot be written: " + f.err);
            Debug::LogWarning("PlayerPrefs: " + path + " cannot be written (" + f.err +
                              "); its values are read and nothing is saved this run");
            return;
        }
        // Damage found by the read-only try replaces the first fault, so the store is moved aside
        // below instead of being reported as unavailable.
        if (r.fault == Fault::Corrupt) f = r;
    }
    // The file may still hold good values, so it is neither moved nor replaced. Edits are kept in
    // memory.
    if (f.fault != Fault::Corrupt) {
        SetNotWritable(Access::Unavailable, "the store is unavailable: " + f.err);
        Debug::LogError("PlayerPrefs: " + path + " is unavailable (" + f.err +
                        "); playing on defaults, nothing is saved over it this run");
        return;
    }
    std::string aside, err;
    if (!MoveAside(path, aside, err)) {
        SetNotWritable(Access::Unavailable, "the damaged store could not be moved aside: " + err);
        Debug::LogError("PlayerPrefs: " + path + " is damaged (" + f.err + ") and could not be moved aside (" + err +
                        "); playing on defaults, nothing is saved over it this run");
        return;
    }
    Debug::LogError("PlayerPrefs: " + path + " is damaged (" + f.err + ") and was moved to " + aside +
                    "; starting with empty values");
    read.clear();
    f = {};
    if (!OpenWritable(path, read, f)) {
        // The path stays set, so later calls do not repeat the whole load, and Save can still log
        // the reason.
        CloseDb();
        SetNotWritable(Access::MemoryOnly, "no store could be created: " + f.err);
        Debug::LogError("PlayerPrefs: cannot create " + path + ": " + f.err + "; values are kept in memory only");
        return;
    }
    s.access = Access::Writable;
    s.values = std::move(read);
}

// Replaces a value of any kind under the key and marks it for saving, even when the value is the
// same.
void Put(const std::string& key, Value v) {
    EnsureLoaded();
    auto& s = S();
    s.values[key] = std::move(v);
    s.dirty.insert(key);
}

// A value of another kind counts as missing: after SetInt("a", 1), GetFloat("a", 2.5f) returns
// 2.5. The pointer leads into the map, so callers copy from it at once.
const Value* Find(const std::string& key, Kind kind) {
    EnsureLoaded();
    auto it = S().values.find(key);
    return it != S().values.end() && it->second.kind == kind ? &it->second : nullptr;
}

// Resets the statement whether or not it succeeded, so the next key can reuse it, and clears the
// bindings so no value carries over.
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
    // A key that is dirty but no longer in values is what tells SaveLoaded to delete its row.
    if (S().values.erase(key)) S().dirty.insert(key);
}

void PlayerPrefs::DeleteAll() {
    EnsureLoaded();
    auto& s = S();
    s.values.clear();
    // Earlier marks are covered by emptying the table; keys set after this are marked again and
    // written after the deletion.
    s.dirty.clear();
    s.clearAll = true;
}

// Does not load anything, so EnsureLoaded can call it without recursion.
bool PlayerPrefs::HasUnsavedChanges() { return S().loaded && (S().clearAll || !S().dirty.empty()); }

bool PlayerPrefs::Save() {
    EnsureLoaded();
    return SaveLoaded();
}

namespace {

// Writes all changes or none, to the store already loaded. With nothing to write it succeeds, even
// when the store is not writable.
bool SaveLoaded() {
    auto& s = S();
    if (!PlayerPrefs::HasUnsavedChanges()) return true;
    if (!s.db || s.access != Access::Writable) {
        // Logged once a run: the reason does not change and the game may save often.
        if (!s.saveRefusalLogged && !s.path.empty())
            Debug::LogError("PlayerPrefs: not saved: " + (s.why.empty() ? std::string("no database open") : s.why));
        s.saveRefusalLogged = true;
        return false;
    }
    std::string err;
    // IMMEDIATE takes the write lock at the start, so a busy store shows up here, before any row
    // has changed.
    if (Exec(s.db, "BEGIN IMMEDIATE", err) != SQLITE_OK) {
        Debug::LogError("PlayerPrefs: Save failed: " + err);
        return false;
    }
    bool ok = true;
    if (s.clearAll) ok = Exec(s.db, "DELETE FROM prefs", err) == SQLITE_OK;
    for (auto it = s.dirty.begin(); ok && it != s.dirty.end(); ++it) {
        const std::string& key = *it;
        auto v = s.values.find(key);
        sqlite3_stmt* st = v == s.values.end() ? s.remove : s.upsert;
        // Keys are bound as blobs on every write because SQLite treats a text and a blob of the
        // same bytes as different keys.
        sqlite3_bind_blob(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (v != s.values.end()) {
            sqlite3_bind_int(st, 2, static_cast<int>(v->second.kind));
            switch (v->second.kind) {
                case Kind::Int: sqlite3_bind_int64(st, 3, v->second.i); break;
                case Kind::Float: BindFloat(st, v->second.f); break;
                case Kind::String:
                    sqlite3_bind_blob(st, 3, v->second.s.data(), static_cast<int>(v->second.s.size()),
                                      SQLITE_TRANSIENT);
                    break;
            }
        }
        ok = Step(st);
        // Fetched now, since the ROLLBACK below would replace the handle's message.
        if (!ok) err = DbError(s.db);
    }
    if (ok) ok = Exec(s.db, "COMMIT", err) == SQLITE_OK;
    // The marks are cleared only after a successful commit, so the next Save tries the same
    // changes again.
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

}  // namespace

std::string PlayerPrefs::DatabasePath() {
    if (Application::persistentDataPath.empty()) return {};
    return Application::persistentDataPath + "/playerprefs.sqlite";
}

// Discards unsaved changes; whoever needs them must save first, as SwitchStore does.
void PlayerPrefs::Reset() {
    CloseDb();
    auto& s = S();
    s.loaded = false;
    s.path.clear();
    s.values.clear();
    s.dirty.clear();
    s.clearAll = false;
    s.access = Access::MemoryOnly;
    s.why.clear();
    s.saveRefusalLogged = false;
    s.refusedSwitchTo.clear();
}

void PlayerPrefs::Install() {
    auto flush = [] {
        // The check keeps a run that never used the settings from opening the store just to quit.
        if (HasUnsavedChanges()) Save();
    };
    Systems::Add(Phase::Pause, "PlayerPrefs", flush);
    Systems::Add(Phase::Quit, "PlayerPrefs", flush);
    Systems::AddReset("PlayerPrefs", [] { Reset(); });
}

}  // namespace engine

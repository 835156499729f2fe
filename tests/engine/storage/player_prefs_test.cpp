/*
 * Checks a key-value store kept in an SQLite file through restarts, kills, locks, damage and a
 * change of folder. Edits reach the file through Save, a pause, a quit or a switch to another data
 * folder. Reset drops the loaded values together with unsaved edits, so the next read loads from
 * disk, and the tests use it to stand for a new run. Where a real process end matters, the work
 * runs in a forked child and the parent reads the file afterwards. A damaged store is moved aside,
 * while a locked or read-only one stays where it is.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/application.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/settings.h"
#include "engine/testing/harness.h"

namespace {
namespace fs = std::filesystem;
using engine::Application;
using engine::PlayerPrefs;

class PlayerPrefsTest : public engine::testing::EngineTest {
protected:
    // Runs fn in a child process that ends abruptly (no flush at exit, no destructors).
    static void InChild(const std::function<void()>& fn) {
        PlayerPrefs::Reset();  // a connection must not cross fork
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Checks inside fn have to leave with their own _exit code, as GoogleTest failures
            // recorded in the child do not reach the parent.
            fn();
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A failed ASSERT here returns from InChild only; the calling test carries on.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    }

    // Another process's hold on the store: by default an exclusive lock that readers cannot
    // pass; "BEGIN IMMEDIATE" holds only the write lock.
    struct Holder {
        sqlite3* db = nullptr;
        // A second connection in this process plays the other process. In WAL mode BEGIN EXCLUSIVE
        // alone still lets readers in, so the exclusive locking mode is set first.
        explicit Holder(const std::string& path, const char* sql = "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;") {
            sqlite3_open(path.c_str(), &db);
            EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        }
        // Can run twice: the second time db is null, so COMMIT is skipped and sqlite3_close does
        // nothing with a null handle.
        void Release() {
            if (db) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            db = nullptr;
        }
        ~Holder() { Release(); }
    };

    // Directory iteration has no fixed order, so the names are sorted. Digits sort before letters,
    // which puts a copy with a number ahead of one ending in notes.txt.
    static std::vector<std::string> AsideCopies() {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(Application::persistentDataPath))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos)
                out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    // A saved store holding progress, closed as at the end of a run.
    void SaveProgress() {
        PlayerPrefs::SetInt("stickers", 12);
        PlayerPrefs::SetString("round", "2,0,1,3");
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Reset();
        engine::Settings::Set("storage.busy_wait_ms", 20);
        engine::Settings::Set("storage.busy_attempts", 2);
    }
};

TEST_F(PlayerPrefsTest, ValuesKeepTheirTypeAndKeysAreOpaqueAcrossAReopen) {
    // The length 10 counts the NUL inside the third key; without it the string would end at "nul",
    // the key checked as absent further down.
    const std::vector<std::string> keys = {"plain", "'; DROP TABLE prefs; --", std::string("nul\0inside", 10),
                                           "한글 키", ""};
    for (size_t i = 0; i < keys.size(); ++i) PlayerPrefs::SetInt(keys[i], static_cast<int>(i) + 10);
    PlayerPrefs::SetFloat("f", 0.1f);
    // The length 25 covers the embedded NUL and the literal's own terminator, so the value also
    // ends in a NUL that must come back.
    PlayerPrefs::SetString("s", std::string("multi\nline \"quoted\" \0end", 25));
    PlayerPrefs::SetString("override", "text");
    PlayerPrefs::SetInt("override", 7);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reset();

    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(PlayerPrefs::GetInt(keys[i]), static_cast<int>(i) + 10) << i;
    EXPECT_FALSE(PlayerPrefs::HasKey("nul"));
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), std::string("multi\nline \"quoted\" \0end", 25));
    EXPECT_EQ(PlayerPrefs::GetInt("override"), 7);
    // A value of another type reads as the default.
    EXPECT_EQ(PlayerPrefs::GetString("override", "def"), "def");
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 42), 42);
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
}

TEST_F(PlayerPrefsTest, DeletionsAreWrittenBySaveLikeAnyChange) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::Save();
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::Reset();  // not saved: the deletion is lost
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));

    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::Save();
    PlayerPrefs::Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));

    PlayerPrefs::DeleteAll();
    // An edit made after DeleteAll and before Save must survive it, so pending changes have to
    // keep their order.
    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::Save();
    PlayerPrefs::Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
}

TEST_F(PlayerPrefsTest, SavedValuesSurviveANewProcessUnsavedOnesDoNot) {
    InChild([] {
        PlayerPrefs::SetInt("saved", 1);
        PlayerPrefs::Save();
        PlayerPrefs::SetInt("unsaved", 2);
    });
    // InChild reset the store before the fork, so this read opens the file as the child left it.
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

TEST_F(PlayerPrefsTest, PauseAndQuitFlushPendingChanges) {
    InChild([] {
        PlayerPrefs::SetInt("paused", 1);
        // The child ends by _exit without calling Save, so only the pause can have written the
        // value.
        Application::SetPaused(true);
    });
    EXPECT_EQ(PlayerPrefs::GetInt("paused"), 1);
    InChild([] {
        PlayerPrefs::DeleteKey("paused");
        PlayerPrefs::SetString("quit", "yes");
        Application::Quit();
    });
    EXPECT_FALSE(PlayerPrefs::HasKey("paused"));
    EXPECT_EQ(PlayerPrefs::GetString("quit"), "yes");
}

// Each Save holds a generation number and 20 keys with that same number as text. A kill may land
// at any point, yet the keys must agree with gen afterwards, so a half-written save shows up as a
// mismatch.
TEST_F(PlayerPrefsTest, AProcessKilledDuringSavesLeavesTheOldOrTheNewState) {
    constexpr int kKeys = 20;
    std::mt19937 rng(12345);
    int lastSeen = -1;
    for (int round = 0; round < 50; ++round) {
        PlayerPrefs::Reset();
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int gen = PlayerPrefs::GetInt("gen", 0);
            // Runs until killed and so never returns into the parent's test code. It goes on from
            // the stored generation, which makes the numbers rise across rounds.
            for (;;) {
                ++gen;
                PlayerPrefs::SetInt("gen", gen);
                for (int k = 0; k < kKeys; ++k) PlayerPrefs::SetString("k" + std::to_string(k), std::to_string(gen));
                PlayerPrefs::Save();
            }
        }
        // Waits up to 30 ms. The fixed seed repeats the delays, though not the exact point at
        // which a kill lands.
        usleep(std::uniform_int_distribution<int>(0, 30000)(rng));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);

        PlayerPrefs::Reset();
        h.ClearLog();
        int gen = PlayerPrefs::GetInt("gen", 0);
        EXPECT_TRUE(h.Logs(engine::LogType::Error).empty()) << "round " << round;
        // A generation below that of the round before would mean that a finished save was lost.
        EXPECT_GE(gen, lastSeen) << "round " << round;
        // Generation 0 means that nothing has been saved yet, so there are no keys to compare.
        for (int k = 0; k < kKeys && gen > 0; ++k)
            ASSERT_EQ(PlayerPrefs::GetString("k" + std::to_string(k)), std::to_string(gen)) << "round " << round;
        lastSeen = gen;
    }
    // Without this check the test would pass even if each child died before its first save.
    EXPECT_GT(lastSeen, 0);
}

TEST_F(PlayerPrefsTest, AnUnreadableDatabaseIsMovedAsideAndPlayGoesOn) {
    const std::string garbage = "this is not a database, just some bytes that were here before";
    { std::ofstream(PlayerPrefs::DatabasePath(), std::ios::binary) << garbage; }

    EXPECT_EQ(PlayerPrefs::GetInt("x", 5), 5);
    EXPECT_TRUE(h.HasLogContaining("moved to"));
    std::vector<fs::path> aside;
    for (auto& e : fs::directory_iterator(Application::persistentDataPath))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside[0], std::ios::binary);
    // The file is kept byte for byte under its new name, not repaired or cut short.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);

    PlayerPrefs::SetInt("x", 6);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 6);
}

TEST_F(PlayerPrefsTest, AStoreHeldByAnotherProcessIsUnavailableNotCorrupt) {
    SaveProgress();
    {
        Holder other(PlayerPrefs::DatabasePath());
        h.ClearLog();
        EXPECT_EQ(PlayerPrefs::GetInt("stickers", -1), -1);  // defaults this run
        // This run started from defaults, so a save that went through would replace the stored 12
        // with 0.
        PlayerPrefs::SetInt("stickers", 0);
        EXPECT_FALSE(PlayerPrefs::Save());
        // The second refusal returns false but stays out of the log, which is why two errors are
        // expected and not three.
        EXPECT_FALSE(PlayerPrefs::Save());
        auto errors = h.Logs(engine::LogType::Error);
        ASSERT_EQ(errors.size(), 2u);  // the load, and the first refused save
        EXPECT_NE(errors[0].find("is unavailable (database is locked)"), std::string::npos) << errors[0];
        EXPECT_NE(errors[1].find("not saved"), std::string::npos) << errors[1];
        EXPECT_FALSE(h.HasLogContaining("moved"));
        EXPECT_TRUE(AsideCopies().empty());
    }
    PlayerPrefs::Reset();  // the next run, with the other process gone
    EXPECT_EQ(PlayerPrefs::GetInt("stickers"), 12);
    EXPECT_EQ(PlayerPrefs::GetString("round"), "2,0,1,3");
}

TEST_F(PlayerPrefsTest, AReadOnlyStoreIsReadAndNotWritten) {
    SaveProgress();
    const std::string dir = Application::persistentDataPath;
    InChild([&] {
        // Read-only for this process: as root, become nobody (who cannot write the folder).
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(h.dataDir(), fs::perms::owner_all | fs::perms::others_exec);
        fs::permissions(PlayerPrefs::DatabasePath(),
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
        // The group has to change first: once setuid has given up root, setgid would be refused.
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        h.ClearLog();
        // The codes 2 to 6 tell which step failed. InChild prints the raw wait status, which on
        // Linux is the exit code times 256, so 3 shows as 768.
        if (PlayerPrefs::GetInt("stickers") != 12 || PlayerPrefs::GetString("round") != "2,0,1,3") _exit(3);
        PlayerPrefs::SetInt("stickers", 13);
        if (PlayerPrefs::Save()) _exit(4);
        if (h.HasLogContaining("moved") || h.HasLogContaining("damaged") || h.HasLogContaining("unavailable")) _exit(5);
        if (!h.HasLogContaining("cannot be written")) _exit(6);
    });
    EXPECT_TRUE(AsideCopies().empty());
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetInt("stickers"), 12);
}

TEST_F(PlayerPrefsTest, OnlyTheNewestMovedAsideCopyIsKept) {
    const std::string db = PlayerPrefs::DatabasePath();
    fs::create_directories(Application::persistentDataPath);
    // Two older copies, one with a WAL companion that has to be removed along with it.
    for (const char* old : {".corrupt-1000", ".corrupt-2000", ".corrupt-2000-wal"}) std::ofstream(db + old) << "old";
    std::ofstream(Application::persistentDataPath + "/playerprefs.sqlite.corrupt-notes.txt") << "not ours";
    { std::ofstream(db, std::ios::binary) << "damaged bytes, not a database at all, long enough to look like one"; }
    h.ClearLog();
    EXPECT_EQ(PlayerPrefs::GetInt("x", 5), 5);
    auto copies = AsideCopies();
    // What remains is the new copy and the notes file, whose name has the same prefix but no
    // number after it.
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[1], "playerprefs.sqlite.corrupt-notes.txt");
    EXPECT_NE(copies[0], "playerprefs.sqlite.corrupt-2000");
    std::ifstream in(Application::persistentDataPath + "/" + copies[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}).substr(0, 7), "damaged");
    EXPECT_TRUE(h.HasLogContaining("is damaged (file is not a database) and was moved to"));
}

TEST_F(PlayerPrefsTest, FloatsKeepNaNInfinityAndTheSignOfZeroAcrossARestart) {
    // The last value is subnormal, below the smallest normal float. NaN needs its own handling, as
    // SQLite turns a NaN bound as a floating-point value into NULL.
    const float values[] = {std::nanf(""), -std::nanf(""), INFINITY, -INFINITY, -0.0f, 1e-40f};
    for (size_t i = 0; i < std::size(values); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), values[i]);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reset();
    for (size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(PlayerPrefs::HasKey("f" + std::to_string(i)));
        float got = PlayerPrefs::GetFloat("f" + std::to_string(i), 7.0f);
        if (std::isnan(values[i])) {
            EXPECT_TRUE(std::isnan(got));
            EXPECT_EQ(std::signbit(got), std::signbit(values[i]));
        } else {
            EXPECT_EQ(got, values[i]);
            // Negative zero equals zero in the comparison above, so its sign is checked
            // separately.
            EXPECT_EQ(std::signbit(got), std::signbit(values[i]));
        }
    }
}

TEST_F(PlayerPrefsTest, ChangingTheDataFolderSavesUnsavedChangesOrRefusesLoudly) {
    const std::string first = Application::persistentDataPath, second = h.dataDir() + "/second";
    engine::Settings::Set("storage.busy_wait_ms", 20);
    PlayerPrefs::SetInt("a", 1);
    Application::persistentDataPath = second;
    // By the time this read returns, the edit to a is saved in the first folder and the second
    // store is open.
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));  // the other folder's store
    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Save());

    // The first folder's store now holds the edit made before the switch.
    Application::persistentDataPath = first;
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));

    // When the edit cannot be saved, the switch waits for it, with an error.
    PlayerPrefs::SetInt("a", 3);
    {
        // The path is taken before the folder changes, so the lock is on the first store. It
        // blocks writers only: reads still work, but the pending value 3 cannot be saved.
        Holder other(PlayerPrefs::DatabasePath(), "BEGIN IMMEDIATE");
        h.ClearLog();
        Application::persistentDataPath = second;
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
        // The second store holds b, so -1 shows that reads still come from the first.
        EXPECT_EQ(PlayerPrefs::GetInt("b", -1), -1);
        EXPECT_FALSE(PlayerPrefs::Save());
        // The two reads and the refused Save above all run while the switch is blocked, yet the
        // message appears once.
        EXPECT_EQ(
            h.CountLog("PlayerPrefs: the data folder changed to " + second + "/playerprefs.sqlite while changes to " +
                       first + "/playerprefs.sqlite could not be saved; staying on " + first +
                       "/playerprefs.sqlite until Save succeeds"),
            1);
    }
    // With the lock gone, this writes a to the first store and frees the switch, so the next read
    // comes from the second.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);  // switched
    Application::persistentDataPath = first;
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
}

}  // namespace

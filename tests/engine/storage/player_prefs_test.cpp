#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/application.h"
#include "engine/storage/player_prefs.h"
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
            fn();
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
};

TEST_F(PlayerPrefsTest, ValuesKeepTheirTypeAndKeysAreOpaqueAcrossAReopen) {
    const std::vector<std::string> keys = {"plain", "'; DROP TABLE prefs; --", std::string("nul\0inside", 10),
                                           "한글 키", ""};
    for (size_t i = 0; i < keys.size(); ++i) PlayerPrefs::SetInt(keys[i], static_cast<int>(i) + 10);
    PlayerPrefs::SetFloat("f", 0.1f);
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
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

TEST_F(PlayerPrefsTest, PauseAndQuitFlushPendingChanges) {
    InChild([] {
        PlayerPrefs::SetInt("paused", 1);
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
            for (;;) {
                ++gen;
                PlayerPrefs::SetInt("gen", gen);
                for (int k = 0; k < kKeys; ++k) PlayerPrefs::SetString("k" + std::to_string(k), std::to_string(gen));
                PlayerPrefs::Save();
            }
        }
        usleep(std::uniform_int_distribution<int>(0, 30000)(rng));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);

        PlayerPrefs::Reset();
        h.ClearLog();
        int gen = PlayerPrefs::GetInt("gen", 0);
        EXPECT_TRUE(h.Logs(engine::LogType::Error).empty()) << "round " << round;
        EXPECT_GE(gen, lastSeen) << "round " << round;
        for (int k = 0; k < kKeys && gen > 0; ++k)
            ASSERT_EQ(PlayerPrefs::GetString("k" + std::to_string(k)), std::to_string(gen)) << "round " << round;
        lastSeen = gen;
    }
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
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);

    PlayerPrefs::SetInt("x", 6);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 6);
}

}  // namespace

// The sound-sheet sync tool against a loopback spreadsheet service: the round trip, dropped
// rows, the request address, and answers that are not sheets.
#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/data/json_utility.h"
#include "engine/testing/harness.h"
#include "engine/testing/http_server.h"
#include "modules/sound/google_sheet_manager.h"

namespace {

using engine::testing::HttpReply;
using engine::testing::HttpServer;
using Morvo::Module::Sound::ESoundType;
using Morvo::Module::Sound::GoogleSheetManager;
using Morvo::Module::Sound::SoundSource;
using Morvo::Module::Sound::SoundSourceData;

// Drives the sheet download and upload against a small HTTP server on loopback and checks the
// requests sent, the rows in memory and the file on disk. The fixture points a GoogleSheetManager
// at that server, and Run starts one transfer and pumps the engine until its callback fires or the
// limit passes. A download has to come first in the round trip, since the upload sends back the
// rows it left. The later tests run the built command-line program as a child process and judge it
// by exit code, output and sheet file. Both kinds share the sample sheet and document prefix
// declared here.
const char* kPrefix = "https://sheets.example.test/spreadsheets/d/";

// Five rows: a lower-case type and an empty key are dropped, "2" is the effect type.
const char* kSheet = R"({"datas":[
 {"category1":"hub","category2":"music","type":"Bgm","localize":false,"file_name":"sample_bgm","ext":"wav","delay":0,"loop":true,"interval":0,"volume":0.8,"overlap":1,"key":"hub_bgm"},
 {"category1":"hub","category2":"music","type":"bgm","file_name":"sample_bgm","volume":1,"overlap":1,"key":"lower"},
 {"category1":"hub","category2":"voice","type":"Narration","file_name":"sample_narration","volume":1,"overlap":1,"key":""},
 {"category1":"hub","category2":"fx","type":"2","file_name":"sample_pop_01~02","ext":"wav","delay":0.25,"loop":true,"interval":1.5,"volume":1,"overlap":-1,"key":"hub_pop","extra":7},
 {"category1":"hub","category2":"fx","type":"UI","file_name":"../../audio/clips","volume":1,"overlap":-1,"key":"hub_bad"}
]})";

HttpReply Json(int status, std::string body) {
    HttpReply r;
    r.status = status;
    r.body = std::move(body);
    r.contentType = "application/json";
    return r;
}

class SoundSheetSyncTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        // The fixture keeps a plain pointer and does not delete the component, which belongs to
        // the game object it was added to.
        tool = engine::GameObject::Create("GoogleSheetManager")->AddComponent<GoogleSheetManager>();
        tool->GOOGLE_SHEET_URL_PREFIX = kPrefix;
        // The sheet id is the part between the prefix and the next slash, here SHEET42.
        tool->GOOGLE_SHEET_URL = std::string(kPrefix) + "SHEET42/edit#gid=0";
        tool->GOOGLE_SCRIPT_APP_URL = server.Url("/exec");
        // The space and the ampersand are there to be escaped: a bare "&" would end the sheetName
        // parameter early.
        tool->sheetName = "hub & home";
        tool->category1 = "hub";
        tool->category2 = "all";
        tool->BGM_PATH_ROOT = "Sound/Bgm";
        // This root ends in a slash and the others do not; the round trip finds clips under both
        // this one and the Bgm root.
        tool->EFFECT_PATH_ROOT = "Sound/Effect/";
        tool->NARRATION_PATH_ROOT = "Sound/Narration";
        tool->UI_PATH_ROOT = "Sound/UI";
        savePath = h.dataDir() + "/sheet.json";
        tool->data = SoundSourceData::LoadFile(savePath, {});
    }
    // Runs a request to its completion; nothing when it never reports.
    std::optional<bool> Run(bool download) {
        // Three outcomes are kept apart: true, false, and empty when the callback was never
        // called.
        std::optional<bool> result;
        auto done = [&result](bool r) { result = r; };
        if (download)
            tool->DownloadSheetData(done);
        else
            tool->UploadSheetData(done);
        // The callback arrives while the engine runs, so the wait has to pump it; at the limit the
        // result is returned still empty.
        h.RunUntil([&] { return result.has_value(); }, 10);
        return result;
    }
    // Puts one row both in memory and in the file, so a test can tell that a refused answer left
    // the two untouched.
    void SeedRows() {
        auto keep = std::make_shared<SoundSource>();
        keep->key = "kept";
        keep->overlap = 1;
        tool->data->Add(keep);
        tool->data->Save();
    }
    // Returns the raw text, so that even a change of formatting shows; a file that cannot be
    // opened reads as empty.
    std::string SavedText() {
        std::ifstream in(savePath);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // Each test has its own server, so its request list holds that test's requests alone.
    HttpServer server;
    GoogleSheetManager* tool = nullptr;
    std::string savePath;
};

TEST_F(SoundSheetSyncTest, DownloadThenUploadSendsTheRowsBackAsDownloaded) {
    server.Route("GET", "/exec", Json(200, kSheet));
    server.Route("POST", "/exec", Json(200, "{\"result\":\"ok\"}"));

    // Comparing the optional with true fails both for a reported failure and for a callback that
    // never came.
    ASSERT_EQ(Run(true), true);
    // A reference to the tool's own list, so the swap further down reorders what the upload reads.
    auto& rows = tool->data->soundSourceList;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->key, "hub_bgm");
    EXPECT_EQ(rows[1]->key, "hub_pop");
    EXPECT_EQ(rows[2]->key, "hub_bad");
    // Indexes are given to the rows that stay, without gaps: hub_pop is the fourth row of the
    // sheet but gets idx 1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)]->idx, i);
    EXPECT_EQ(rows[1]->type, ESoundType::Effect);
    EXPECT_FLOAT_EQ(rows[1]->interval, 1.5f);
    // Clips by type folder and file name; the service's "../" name reaches no file.
    ASSERT_EQ(rows[0]->clips.size(), 1u);
    EXPECT_EQ(rows[0]->clips[0]->name, "sample_bgm");
    // "sample_pop_01~02" names a range, so one row yields two clips.
    EXPECT_EQ(rows[1]->clips.size(), 2u);
    EXPECT_TRUE(rows[2]->clips.empty());
    EXPECT_TRUE(h.HasLogContaining("Sound clip name refused"));

    // The address: the sheet id alone from ".../d/ID/edit", every value escaped.
    auto get = server.Requests().at(0);
    // The space goes out as "+" and the ampersand as %26; the "/edit#gid=0" tail is not part of
    // the id.
    EXPECT_EQ(get.query, "sheetName=hub+%26+home&category1=hub&category2=all&sheetId=SHEET42");

    // Saved in the wire form, which reads back to the same rows.
    auto saved = SoundSourceData::LoadFile(savePath, {});
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->soundSourceList.size(), 3u);

    // Upload sorts by idx, so an edited order still goes out as downloaded.
    std::swap(rows[0], rows[2]);
    // After the swap the list holds idx 2, 1, 0. The checks on sent["datas"] below expect 0, 1, 2,
    // so the order must come from idx and not from the list.
    ASSERT_EQ(Run(false), true);
    auto post = server.Requests().back();
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.header("Content-Type"), "application/json");
    EXPECT_EQ(post.body.find('\n'), std::string::npos);
    // The ordered JSON type keeps keys in the order they were written, so comparing rows also
    // compares column order.
    auto sent = nlohmann::ordered_json::parse(post.body);
    auto original = nlohmann::ordered_json::parse(kSheet)["datas"];
    ASSERT_EQ(sent["datas"].size(), 3u);
    EXPECT_EQ(sent["datas"][0], original[0]);  // every column, in column order
    // The type arrived as "2" and leaves under its name.
    EXPECT_EQ(sent["datas"][1]["type"], "Effect");
    EXPECT_EQ(sent["datas"][1]["key"], "hub_pop");
    // A refused clip name loads no clip, but the text itself goes back to the sheet unchanged.
    EXPECT_EQ(sent["datas"][2]["file_name"], "../../audio/clips");
    EXPECT_EQ(sent["datas"][1].size(), 12u);
}

TEST_F(SoundSheetSyncTest, AnswersThatAreNotSheetsKeepTheRows) {
    struct Case {
        int status;
        std::string body;
    };
    const std::vector<Case> cases = {
        {500, R"({"error":"quota"})"},  // an error object with an error status
        {404, kSheet},                  // a sheet, but not a successful answer
        {200, R"({"result":"ok"})"},    // no "datas"
        {200, R"({"datas":{}})"},
        {200, "<html>busy</html>"},
        {200, ""},
    };
    // The row must be saved before the text is taken, as each case is compared with this state.
    SeedRows();
    const std::string before = SavedText();
    for (auto& c : cases) {
        server.Route("GET", "/exec", Json(c.status, c.body));
        // A refused answer still completes, with false; an empty result would mean the callback
        // was lost.
        EXPECT_EQ(Run(true), false) << c.status << " " << c.body;
        ASSERT_EQ(tool->data->soundSourceList.size(), 1u) << c.body;
        EXPECT_EQ(tool->data->soundSourceList[0]->key, "kept");
        // Together with the row check above, this shows that neither memory nor disk changed; the
        // next case relies on that as its own starting point.
        EXPECT_EQ(SavedText(), before);
    }

    // No answer at all: logged, no completion, rows untouched.
    tool->GOOGLE_SCRIPT_APP_URL = HttpServer::RefusedUrl("/exec");
    // The refused answers above may have logged errors too, so the log is emptied to tie the next
    // check to this run.
    h.ClearLog();
    // Here the callback is not called at all, so Run waits out its whole limit and returns empty.
    EXPECT_EQ(Run(true), std::nullopt);
    EXPECT_FALSE(h.Logs(engine::LogType::Error).empty());
    EXPECT_EQ(tool->data->soundSourceList.size(), 1u);

    // An upload answered with an error status is no success either.
    tool->GOOGLE_SCRIPT_APP_URL = server.Url("/exec");
    server.Route("POST", "/exec", Json(500, R"({"error":"quota"})"));
    EXPECT_EQ(Run(false), false);
}

TEST_F(SoundSheetSyncTest, OnlyHttpsOrLoopbackServicesAreUsed) {
    struct Case {
        std::string url;
        bool allowed;
    };
    // The host has to be compared as a whole: "127.0.0.1.example.test" begins like the loopback
    // address but is another machine. Plain http passes only for loopback, with or without a port.
    const std::vector<Case> cases = {
        {"https://script.example.test/macros/s/X/exec", true},
        {"http://127.0.0.1:8080/exec", true},
        {"http://localhost/exec", true},
        {"http://script.example.test/exec", false},
        {"http://127.0.0.1.example.test/exec", false},
        {"ftp://127.0.0.1/exec", false},
        {"", false},
    };
    for (auto& c : cases) EXPECT_EQ(GoogleSheetManager::IsAllowedServiceUrl(c.url), c.allowed) << c.url;

    SeedRows();
    tool->GOOGLE_SCRIPT_APP_URL = "http://script.example.test/exec";
    // A refused address does call back, with false, unlike a service that does not answer.
    EXPECT_EQ(Run(true), false);
    EXPECT_EQ(Run(false), false);
    EXPECT_TRUE(h.HasLogContaining("https only"));
    EXPECT_EQ(tool->data->soundSourceList.size(), 1u);
    EXPECT_EQ(server.Requests().size(), 0u);
}

TEST_F(SoundSheetSyncTest, SheetIdComesFromTheDocumentAddress) {
    struct Case {
        std::string prefix, url, id;
    };
    // With a prefix setting the id is what follows it; without one it is found from the address,
    // and a bare "ID7" counts as the id itself.
    const std::vector<Case> cases = {
        {kPrefix, std::string(kPrefix) + "ID7/edit", "ID7"},
        {"", std::string(kPrefix) + "ID7/edit#gid=0", "ID7"},  // no prefix setting: the address's own
        {"", "ID7", "ID7"},
        {"", "https://sheets.example.test/ID7/edit", ""},  // no document path: no id, and said so
    };
    // MakeURL only builds the text, so a fixed outside address can be used here and nothing is
    // sent. The two categories still come from SetUp.
    tool->GOOGLE_SCRIPT_APP_URL = "https://script.example.test/exec";
    tool->sheetName = "hub";
    for (auto& c : cases) {
        tool->GOOGLE_SHEET_URL_PREFIX = c.prefix;
        tool->GOOGLE_SHEET_URL = c.url;
        // The last case still gives a full address, ending in an empty sheetId; the missing id
        // shows up in the log, which is checked after the loop.
        EXPECT_EQ(tool->MakeURL(),
                  "https://script.example.test/exec?sheetName=hub&category1=hub&category2=all&sheetId=" + c.id)
            << c.url;
    }
    EXPECT_TRUE(h.HasLogContaining("Sound sheet address has no document id"));
}

// The command-line program over the same code: download into a sheet file, upload it back,
// and an answer that is not a sheet leaves the file alone with a failing exit code.
TEST(SoundSheetSyncBinary, DownloadsAndUploadsASheetFile) {
    char self[PATH_MAX] = {};
    // readlink writes no terminator; the count it returns marks the end of the path.
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    std::string dir(self, static_cast<size_t>(n));
    dir = dir.substr(0, dir.rfind('/'));  // build/tests
    // From build/tests the path goes up one folder and into tools, where the program is built.
    const std::string exe = dir.substr(0, dir.rfind('/')) + "/tools/sound-sheet-sync";
    ASSERT_EQ(access(exe.c_str(), X_OK), 0) << exe;

    HttpServer server;
    server.Route("GET", "/exec", Json(200, kSheet));
    server.Route("POST", "/exec", Json(200, "{\"result\":\"ok\"}"));
    // The failing answer has its own path, so the good route stays in place.
    server.Route("GET", "/broken", Json(500, R"({"error":"quota"})"));
    // The process id in the name keeps test runs at the same time from sharing a file.
    const std::string sheet =
        std::filesystem::temp_directory_path() / ("sound_sheet_sync_" + std::to_string(getpid()) + ".json");
    // A leftover file would hide a download that wrote nothing, so the first run starts without
    // one.
    std::filesystem::remove(sheet);
    // Spawned, not forked: the server's thread may hold the allocator's lock at a fork, and the
    // child would then hang on its first allocation.
    auto run = [&](const std::string& direction, const std::string& path) {
        const std::string url = "sound_sheet.script_url=" + server.Url(path);
        const std::string doc = std::string("sound_sheet.sheet_url=") + kPrefix + "SHEET42/edit";
        std::vector<std::string> args{
            "sound-sheet-sync", direction, "--sheet", sheet, "--sheet-name", "hub", "--set", url, "--set", doc,
            "--timeout",        "20"};
        // argv points into the strings of args, so args must not grow or go away before the spawn.
        // The null pointer added after the loop ends the list.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        // posix_spawn returns an error number directly. The -1 stands apart from real exit codes,
        // which run from 0 to 255.
        if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        // A child killed by a signal has no exit code and gives -1 as well, so a crash cannot pass
        // for an expected failure.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    auto read = [&] {
        std::ifstream in(sheet);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };

    ASSERT_EQ(run("download", "/exec"), 0);
    auto saved = nlohmann::ordered_json::parse(read());
    ASSERT_EQ(saved["datas"].size(), 3u);
    EXPECT_EQ(saved["datas"][0], nlohmann::ordered_json::parse(kSheet)["datas"][0]);
    // No categories were passed to the program, yet both parameters are sent, with empty values.
    EXPECT_EQ(server.Requests().at(0).query, "sheetName=hub&category1=&category2=&sheetId=SHEET42");

    ASSERT_EQ(run("upload", "/exec"), 0);
    auto post = server.Requests().back();
    ASSERT_EQ(post.method, "POST");
    // The upload sends what the file holds, so its body parses to the same document as the file
    // just downloaded.
    EXPECT_EQ(nlohmann::ordered_json::parse(post.body), saved);

    const std::string before = read();
    // The service answers 500 here, and the program has to report that as exit code 1 while
    // leaving the file as it was.
    EXPECT_EQ(run("download", "/broken"), 1);
    EXPECT_EQ(read(), before);
    std::filesystem::remove(sheet);
}

}  // namespace

namespace {

// With the shipped settings (no sheet configured) the tool says which settings are missing and
// sends nothing.
TEST(SoundSheetSyncBinary, WithoutAConfiguredSheetItSaysSo) {
    char self[PATH_MAX] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    std::string dir(self, static_cast<size_t>(n));
    dir = dir.substr(0, dir.rfind('/'));
    const std::string exe = dir.substr(0, dir.rfind('/')) + "/tools/sound-sheet-sync";
    // extra is pasted onto the command line as it is, so it begins with a space; present names a
    // setting the run does supply.
    struct Case {
        std::string extra;
        std::vector<std::string> missing;
        std::string present;
    } cases[] = {
        {"", {"sound_sheet.script_url", "sound_sheet.sheet_url", "sound_sheet.sheet_name"}, ""},
        {" --sheet-name hub --set sound_sheet.script_url=https://script.example/exec",
         {"sound_sheet.sheet_url"},
         "sound_sheet.script_url"},
    };
    for (auto& c : cases) {
        // The command goes through a shell. The variable in front turns leak detection off for
        // this child, so that a leak report cannot change its exit code, and 2>&1 brings its error
        // messages into the text read below.
        const std::string cmd =
            "ASAN_OPTIONS=detect_leaks=0 '" + exe + "' download --sheet /nonexistent/x.json" + c.extra + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buf[1024];
        size_t got;
        while ((got = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, got);
        // pclose waits for the child and returns a wait status, which has to be unpacked like the
        // one from waitpid.
        int status = pclose(p);
        ASSERT_TRUE(WIFEXITED(status)) << out;
        // Exit code 2 means missing settings, apart from the 1 given for a failed download.
        EXPECT_EQ(WEXITSTATUS(status), 2) << out;
        EXPECT_NE(out.find("no sound sheet is configured"), std::string::npos) << out;
        for (auto& m : c.missing) EXPECT_NE(out.find(m), std::string::npos) << m << "\n" << out;
        // The comma is part of the search: a supplied setting must not appear as an item followed
        // by a comma in the list of missing ones. The first case supplies none and skips this.
        if (!c.present.empty()) { EXPECT_EQ(out.find(c.present + ","), std::string::npos) << out; }
    }
}

}  // namespace

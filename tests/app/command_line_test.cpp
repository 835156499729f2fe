// The zaridar executable as a user starts it: bad settings, missing content, the data folder.
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Starts the built zaridar program through a shell and judges it by its exit code and printed text
// alone. The program is found relative to the running test binary, each piece of the command is
// quoted, and the outcome comes back as a Run. The fixture first checks that the program can be
// executed, then gives each test its own temporary folder to serve as home, data or working
// directory.
std::string BuildDir() {
    char self[PATH_MAX] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    // readlink adds no terminator and returns -1 on failure, so the string takes its length from n
    // and is empty on an error.
    std::string dir(self, n > 0 ? static_cast<size_t>(n) : 0);
    dir = dir.substr(0, dir.rfind('/'));  // <build>/tests
    return dir.substr(0, dir.rfind('/'));
}

// The code stays -1 when the command could not be started, which matches neither the 0 nor the 2
// the tests expect.
struct Run {
    int code = -1;
    std::string output;  // stdout and stderr together
};

// Nothing is expanded inside single quotes, so only the quote itself needs care: it closes the
// string, adds an escaped quote and opens it again. The input it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs zaridar headless in `cwd` with `env` (NAME=value; "-NAME" unsets) and the arguments.
Run Zaridar(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
            const std::string& cwd = "") {
    std::string cmd = "cd " + Quote(cwd.empty() ? std::filesystem::current_path().string() : cwd) +
                      " && env -u DISPLAY -u WAYLAND_DISPLAY";
    // env takes its unsets before its assignments.
    for (auto& e : env)
        if (e[0] == '-') cmd += " -u " + Quote(e.substr(1));
    // A leak report from a sanitizer build would change the exit code and the output. The caller's
    // assignments follow, so they can still replace this one.
    cmd += " ASAN_OPTIONS=detect_leaks=0";
    for (auto& e : env)
        if (e[0] != '-') cmd += " " + Quote(e);
    cmd += " " + Quote(BuildDir() + "/app/zaridar") + " --headless";
    for (auto& a : args) cmd += " " + Quote(a);
    // popen hands over only standard output, so the error stream has to be joined to it for the
    // messages to be seen.
    cmd += " 2>&1";
    Run r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int status = pclose(p);
    // pclose returns a wait status, not the exit code. When the shell outlives a child killed by a
    // signal, it reports 128 plus the signal number, which no test takes for 0 or 2.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class ZaridarCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(access((BuildDir() + "/app/zaridar").c_str(), X_OK), 0) << BuildDir();
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/zaridar_cli_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        tmp = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(tmp); }
    std::string tmp;
};

TEST_F(ZaridarCommandLine, BadSettingsExitWithTwoAndSayWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--set", "novalue"}, "malformed override 'novalue'"},
        {{"--set", "=1"}, "malformed override '=1'"},
        {{"--set", "server.dev_endpont=http://127.0.0.1:1"}, "unknown setting key 'server.dev_endpont'"},
        {{"--set", "debug_build=true", "--set", "no_such_key=1"}, "unknown setting key 'no_such_key'"},
        {{"--settings", "/nonexistent/settings.json"}, "cannot open /nonexistent/settings.json"},
    };
    for (auto& c : cases) {
        auto args = c.args;
        // Should a bad setting be accepted after all, the scene would run for 0.1 s and end, and
        // the checks below would fail instead of the test hanging.
        args.insert(args.end(), {"--scene", "1.Logo", "--seconds", "0.1"});
        auto r = Zaridar(args);
        EXPECT_EQ(r.code, 2) << c.message << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("nothing was run"), std::string::npos) << r.output;
    }
    // A known key overridden is accepted.
    auto ok = Zaridar({"--set", "debug_build=true", "--print-data-folder"});
    EXPECT_EQ(ok.code, 0) << ok.output;
}

TEST_F(ZaridarCommandLine, MissingContentSaysWhereItLookedAndHowToPointAtIt) {
    auto r = Zaridar({"--scene", "1.Logo", "--seconds", "0.1"}, {"ZARIDAR_CONTENT=" + tmp + "/nowhere"}, tmp);
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find(tmp + "/nowhere"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("ZARIDAR_CONTENT="), std::string::npos) << r.output;

    // Outside the checkout with no variable, the content beside the build is found.
    auto found = Zaridar({"--print-data-folder"}, {"-ZARIDAR_CONTENT", "HOME=" + tmp, "-XDG_DATA_HOME"}, tmp);
    EXPECT_EQ(found.code, 0) << found.output;
}

TEST_F(ZaridarCommandLine, SaveDataFolderFollowsXdgDataHome) {
    auto xdg = Zaridar({"--print-data-folder"}, {"XDG_DATA_HOME=" + tmp + "/xdg", "HOME=" + tmp});
    EXPECT_EQ(xdg.code, 0) << xdg.output;
    // The whole output is compared, newline included, so a stray warning on either stream fails
    // the test too.
    EXPECT_EQ(xdg.output, tmp + "/xdg/zaridar\n");
    // Unset, or relative (which the XDG rules say to ignore): under the home folder.
    for (std::string env : {"-XDG_DATA_HOME", "XDG_DATA_HOME=relative/dir"}) {
        auto home = Zaridar({"--print-data-folder"}, {env, "HOME=" + tmp});
        EXPECT_EQ(home.output, tmp + "/.local/share/zaridar\n") << env;
    }
    // The setting wins over both.
    auto set = Zaridar({"--print-data-folder", "--set", "paths.persistent_data=" + tmp + "/mine"},
                       {"XDG_DATA_HOME=" + tmp + "/xdg"});
    EXPECT_EQ(set.output, tmp + "/mine\n");
}

}  // namespace

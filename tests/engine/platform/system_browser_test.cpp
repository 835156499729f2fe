// The desktop link opener: only web and store links, handed over as one argument.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/platform/system_browser.h"
#include "engine/storage/settings.h"
#include "engine/testing/harness.h"

namespace {

using engine::platform::IsOpenableLink;

TEST(SystemBrowser, OnlyWebAndStoreLinksWithoutControlCharacters) {
    struct Case {
        const char* url;
        // Expected answers with the second argument true and false: market and itms-apps links
        // pass only when store links are allowed.
        bool store, web;
    } cases[] = {{"https://a.example/x?y=1", true, true},
                 {"http://a.example", true, true},
                 {"market://details?id=x", true, false},
                 {"itms-apps://x", true, false},
                 {"file:///etc/passwd", false, false},
                 {"javascript:alert(1)", false, false},
                 {"https://a.example/\nrm -rf", false, false},
                 {"", false, false},
                 {"HTTPS://x", false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsOpenableLink(c.url, true), c.store) << c.url;
        EXPECT_EQ(IsOpenableLink(c.url, false), c.web) << c.url;
    }
}

class SystemBrowserRun : public engine::testing::EngineTest {};

TEST_F(SystemBrowserRun, TheLinkIsOneArgumentNeverShellText) {
    // A stand-in opener that writes its argument count and arguments to a file.
    const std::string dir = h.dataDir();
    const std::string out = dir + "/args.txt";
    const std::string script = dir + "/opener.sh";
    {
        // The inner block closes the stream before the script is started; Linux refuses to execute
        // a file that is still open for writing.
        std::ofstream f(script);
        // Prints the argument count and then the first argument, each on its own line.
        f << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out << "'\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    engine::Settings::Set("platform.url_opener", script);
    // A shell would run the touch and id commands and split the text at ";" and "&". Passed as one
    // argument, the link arrives unchanged and no "pwned" file appears.
    const std::string link = "https://a.example/?q=$(touch " + dir + "/pwned);x=`id`&y='z'";
    ASSERT_TRUE(engine::platform::OpenInSystemBrowser(link));
    std::string count, arg;
    // The opener runs as a separate process, so the test polls for its output for up to 200 x 10
    // ms, or 2 s.
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The shell creates the output file before printf fills it, so existence is not enough. This
    // loop rereads for up to 0.5 s until the second line has text.
    for (int i = 0; i < 50; ++i) {
        std::ifstream f(out);
        std::getline(f, count);
        std::getline(f, arg);
        if (!arg.empty()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, link);
    EXPECT_FALSE(std::filesystem::exists(dir + "/pwned"));
    EXPECT_FALSE(engine::platform::OpenInSystemBrowser("file:///etc/passwd"));
    engine::Settings::Set("platform.url_opener", dir + "/missing-opener");
    // An opener that cannot be started is reported through the return value.
    EXPECT_FALSE(engine::platform::OpenInSystemBrowser("https://a.example/"));
}

}  // namespace

/*
 * Exercises the settings store from JSON text to the values callers read. The fixture writes a
 * settings file, Load or Configure parses it, overrides of the form key=value replace entries
 * named by dotted paths, and the typed getters read the result. Configure also carries values on
 * to the static fields of Application, while Load alone needs a following ApplyToApplication.
 * Those fields outlive a test, so tests that set the debug flag put it back.
 */
#include <fstream>

#include "engine/core/application.h"
#include "engine/storage/settings.h"
#include "engine/testing/harness.h"

namespace {
using engine::Application;
using engine::Settings;

class SettingsTest : public engine::testing::EngineTest {
protected:
    // Every call writes the same path, so a later text replaces the earlier one. The stream is a
    // temporary that closes at the end of its statement, so the file is complete before its path
    // is returned.
    std::string Write(const std::string& text) {
        std::string path = h.dataDir() + "/settings.json";
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(SettingsTest, FileAndOverridesReachTheApplication) {
    auto path = Write(R"({"debug_build": false, "language": "Korean",
                          "server": {"dev_endpoint": "http://127.0.0.1:8080", "retries": 1},
                          "ads": {"banner_unit_id": ""},
                          "connectivity": {"probe_urls": ["https://a.example/", "https://b.example/"]}})");
    ASSERT_TRUE(Settings::Configure(path, {"debug_build=true", "server.dev_endpoint=http://127.0.0.1:9999",
                                           "ads.banner_unit_id=unit/1", "server.retries=3"}));
    EXPECT_TRUE(Application::isDebugBuild);
    EXPECT_EQ(Application::systemLanguage, engine::SystemLanguage::Korean);
    EXPECT_EQ(Settings::GetString("server.dev_endpoint"), "http://127.0.0.1:9999");
    EXPECT_EQ(Settings::GetString("ads.banner_unit_id"), "unit/1");
    EXPECT_EQ(Settings::GetInt("server.retries"), 3);
    EXPECT_EQ(Settings::GetStringList("connectivity.probe_urls"),
              (std::vector<std::string>{"https://a.example/", "https://b.example/"}));
    // The default comes back only because the key is missing.
    EXPECT_EQ(Settings::GetString("server.missing", "def"), "def");
    Application::isDebugBuild = false;
}

TEST_F(SettingsTest, BadFilesAndOverridesAreLoggedAndChangeNothing) {
    EXPECT_FALSE(Settings::Load(Write("{ not json")));
    // Valid JSON is not enough: the top level must be an object.
    EXPECT_FALSE(Settings::Load(Write("[1, 2]")));
    EXPECT_FALSE(Settings::Load(h.dataDir() + "/absent.json"));
    EXPECT_TRUE(Settings::Tree().empty());
    // In turn: no equals sign, an empty key, an empty first segment and an empty middle segment.
    for (const char* bad : {"novalue", "=x", ".a=1", "a..b=1"}) EXPECT_FALSE(Settings::Override(bad)) << bad;
    EXPECT_TRUE(Settings::Tree().empty());
    // Three failed loads and four refused overrides log one error each, 3 + 4 = 7.
    EXPECT_EQ(h.Logs(engine::LogType::Error).size(), 7u);

    // Load accepts any language text; the name is only checked when applied, which logs it and
    // leaves English.
    ASSERT_TRUE(Settings::Load(Write(R"({"language": "Klingon"})")));
    Settings::ApplyToApplication();
    EXPECT_EQ(Application::systemLanguage, engine::SystemLanguage::English);
    EXPECT_TRUE(h.HasLogContaining("unknown language"));
}

TEST_F(SettingsTest, AnOverrideOfAKeyTheFileLacksIsRefused) {
    auto path = Write(R"({"server": {"dev_endpoint": "http://127.0.0.1:8080"}, "debug_build": false})");
    // One misspelt key makes the whole call return false, even though the other override is valid.
    EXPECT_FALSE(Settings::Configure(path, {"server.dev_endpont=http://x", "debug_build=true"}));
    EXPECT_TRUE(h.HasLogContaining("unknown setting key 'server.dev_endpont'"));
    EXPECT_FALSE(Settings::Has("server.dev_endpont"));
    // A key below a leaf is as unknown as a missing one.
    EXPECT_FALSE(Settings::Configure(path, {"debug_build.x=1"}));
    // Earlier refusals do not stick: a correct override on the same file succeeds.
    EXPECT_TRUE(Settings::Configure(path, {"server.dev_endpoint=http://127.0.0.1:1"}));
    EXPECT_EQ(Settings::GetString("server.dev_endpoint"), "http://127.0.0.1:1");
    Application::isDebugBuild = false;
}

TEST_F(SettingsTest, ShippedSettingsUseLoopbackForDevelopmentAndHttpsForProduction) {
    ASSERT_TRUE(Settings::Load(Application::contentPath + "/settings.json"));
    // With a start position of 0, rfind can match only at the front, so a result of 0 means
    // "starts with".
    EXPECT_EQ(Settings::GetString("server.dev_endpoint").rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_EQ(Settings::GetString("server.production_endpoint").rfind("https://", 0), 0u);
    EXPECT_EQ(Settings::GetStringList("connectivity.probe_urls").size(), 2u);
    // The default is true so that a missing key fails the check as well as a true one.
    EXPECT_FALSE(Settings::GetBool("debug_build", true));
}

}  // namespace

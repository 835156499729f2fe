#pragma once
// Tests of the online services run against the local game server, in-process on a free port.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/storage/settings.h"
#include "engine/testing/harness.h"
#include "tools/devserver/dev_server.h"

namespace services_test {

inline std::string DevContentDir() {
    // ctest names the content folder; __FILE__ may be relative when a compiler cache rewrites paths.
    if (const char* c = std::getenv("ZARIDAR_CONTENT")) return std::string(c) + "/devserver";
    std::string here = __FILE__;  // <root>/tests/services/devserver_fixture.h
    return here.substr(0, here.rfind("/tests/")) + "/content/devserver";
}

class DevServerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        devserver::Options o;
        o.port = 0;
        o.contentDir = DevContentDir();
        o.hangSeconds = 20;
        server = std::make_unique<devserver::DevServer>(o);
        ASSERT_TRUE(server->Start());
        engine::Application::isDebugBuild = true;
        engine::Settings::Set("server.dev_endpoint", server->baseUrl());
    }
    void TearDown() override { server->Stop(); }
    std::unique_ptr<devserver::DevServer> server;
};

}  // namespace services_test

#include "services/server/sample_scene.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "services/server/server_manager.h"

namespace Morvo::Module::Server {

void SampleScene::Start() {
    auto* server = ServerManager::Instance();
    server->ShowLog = true;
    server->InitRequest([](std::shared_ptr<Server::InitResponse> r) {
        if (r) engine::Debug::Log(r->success);
        else engine::Debug::Log("init response == null");
    });
}

engine::Routine SampleScene::CMoreAppAll(int count) {
    std::string lastKey = "0";
    int requests = 0;
    // A server that never ends its pages must not keep this loop alive for good.
    constexpr int kMaxPages = 1000;
    while (!lastKey.empty() && requests < kMaxPages) {
        bool answered = false;
        std::string next;
        ServerManager::Instance()->MoreAppRequest(count, lastKey, [&](std::shared_ptr<MoreAppResponse> r) {
            next = r ? r->data.last_key : "";
            answered = true;
        });
        ++requests;
        co_await engine::WaitUntil{[&] { return answered; }};
        lastKey = next;
    }
    engine::Debug::Log(fmt::format("@: {0}", requests));
}

void RegisterServerScenes() {
    engine::SceneManager::RegisterScene("ServerSampleScene", [](engine::Scene&) {
        engine::GameObject::Create("SampleScene")->AddComponent<SampleScene>();
    });
}

}  // namespace Morvo::Module::Server

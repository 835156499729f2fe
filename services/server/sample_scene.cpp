#include "services/server/sample_scene.h"

#include <memory>
#include <string>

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
        if (r)
            engine::Debug::Log(r->success);
        else
            engine::Debug::Log("init response == null");
    });
}

engine::Routine SampleScene::CMoreAppAll(int count) {
    std::string lastKey = "0";
    int requests = 0;
    // A server that never ends its pages must not keep this loop alive for good.
    constexpr int kMaxPages = 1000;
    while (!lastKey.empty() && requests < kMaxPages) {
        // Shared with the reply: the client may answer after this routine has ended with its scene.
        struct Page {
            bool answered = false;
            std::string next;
        };
        auto page = std::make_shared<Page>();
        ServerManager::Instance()->MoreAppRequest(count, lastKey, [page](std::shared_ptr<MoreAppResponse> r) {
            page->next = r ? r->data.last_key : "";
            page->answered = true;
        });
        ++requests;
        Page* p = page.get();
        co_await engine::WaitUntil{[p] { return p->answered; }};
        lastKey = page->next;
    }
    engine::Debug::Log(fmt::format("@: {0}", requests));
}

void RegisterServerScenes() {
    engine::SceneManager::RegisterScene("ServerSampleScene", [](engine::Scene&) {
        engine::GameObject::Create("SampleScene")->AddComponent<SampleScene>();
    });
}

}  // namespace Morvo::Module::Server

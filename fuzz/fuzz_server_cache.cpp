// The game-server reply cache file: whatever the file holds, the client answers with a record
// (the cached or the built-in reply) or nothing, and never crashes.
#include <fstream>

#include "fuzz/fuzz_common.h"
#include "services/server/server_manager.h"

using Morvo::Module::Server::ServerManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zaridar_fuzz::Init();
    static ServerManager* sm = ServerManager::Instance();
    const std::string url = std::string("http://127.0.0.1:1") + ServerManager::kInitPath;
    const std::string moreUrl = std::string("http://127.0.0.1:1") + ServerManager::kMoreAppPath;
    const std::string text = zaridar_fuzz::Text(data, size);
    for (const char* name : {"init", "more_app"}) {
        std::ofstream(ServerManager::CacheFilePath(name), std::ios::binary | std::ios::trunc) << text;
    }
    (void)sm->LoadServerData<Morvo::Module::Server::InitResponse>(url);
    (void)sm->LoadServerData<Morvo::Module::Server::MoreAppResponse>(moreUrl);
    (void)ServerManager::IsCompleteReply(text, url);
    return 0;
}

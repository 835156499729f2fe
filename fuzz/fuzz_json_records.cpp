// The game-server reply records and the generic JSON tree: any text parses to a record or to
// nothing, and a record writes and reads back the same.
#include "engine/data/json_utility.h"
#include "fuzz/fuzz_common.h"
#include "services/server/server_records.h"

namespace Server = Morvo::Module::Server;

template <typename T>
static void RoundTrip(const std::string& text) {
    auto r = engine::JsonUtility::FromJson<T>(text);
    if (!r) return;
    std::string once = engine::JsonUtility::ToJson(*r);
    auto again = engine::JsonUtility::FromJson<T>(once);
    if (!again || engine::JsonUtility::ToJson(*again) != once) __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zaridar_fuzz::Init();
    const std::string text = zaridar_fuzz::Text(data, size);
    (void)engine::JsonUtility::ParseTree(text);
    RoundTrip<Server::InitResponse>(text);
    RoundTrip<Server::MoreAppResponse>(text);
    RoundTrip<Server::ReviewResponse>(text);
    RoundTrip<Server::LogResponse>(text);
    return 0;
}

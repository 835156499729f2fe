#pragma once
// The server module's demo: sends an init request with logging on and logs the answer.
#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"

namespace Morvo::Module::Server {

class SampleScene : public engine::Behaviour {
public:
    // Pages through more_app with each returned last key until it is empty, then logs the
    // number of requests. Nothing starts it; it is there to be run by hand.
    engine::Routine CMoreAppAll(int count = 10);

protected:
    void Start() override;
};

// Registers "ServerSampleScene".
void RegisterServerScenes();

}  // namespace Morvo::Module::Server

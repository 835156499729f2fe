// The World's frame passes over behaviours: pending Starts and the three update entry points.
#include "engine/core/behaviour.h"
#include "engine/core/world.h"

namespace engine {

void World::RunStarts() {
    World& w = Get();
    // Starts may enable more behaviours; they start in this pass too, in enable order.
    for (size_t i = 0; i < w.pendingStarts.size(); ++i) {
        Ref<Behaviour> r = w.pendingStarts[i];
        Behaviour* b = r.get();
        if (!b) continue;
        if (!b->isActiveAndEnabled()) {
            b->startQueued_ = false;  // queued again when it is enabled
            continue;
        }
        b->startQueued_ = false;
        b->started_ = true;
        b->Start();
    }
    w.pendingStarts.clear();
}

void World::RunUpdates(UpdatePass pass) {
    World& w = Get();
    const int p = static_cast<int>(pass);
    const uint8_t bit = pass == UpdatePass::Fixed    ? Behaviour::kPassFixed
                        : pass == UpdatePass::Update ? Behaviour::kPassUpdate
                                                     : Behaviour::kPassLate;
    auto& list = w.passes[p];
    // Behaviours added during this pass wait for the next frame. Entries are read by index:
    // a callback may add behaviours (the list grows) or destroy them (their entries go null).
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!b || !b->started_) continue;
        if (b->activeEpoch_ != detail::g_activationEpoch) {
            b->activeCached_ = b->isActiveAndEnabled();
            b->activeEpoch_ = detail::g_activationEpoch;
        }
        if (!b->activeCached_) continue;
        switch (pass) {
            case UpdatePass::Fixed: b->FixedUpdate(); break;
            case UpdatePass::Update: b->Update(); break;
            case UpdatePass::Late: b->LateUpdate(); break;
        }
        if (list[i] == b && !(b->passMask_ & bit)) LeavePass(b, p);
    }
}

}  // namespace engine

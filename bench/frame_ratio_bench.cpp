// One headless frame of N objects with two behaviours each against a loop calling the same
// virtual Update on a vector of the same behaviours, timed interleaved in one process.
#include "bench/ratio.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/engine.h"

namespace {

using namespace engine;

// Update made public so the floor can call it through the same vtable.
class Ticking : public Behaviour {
public:
    void Update() override {}
};

class Mover : public Ticking {
public:
    void Update() override {
        auto p = transform()->localPosition();
        p.x += Time::deltaTime;
        transform()->SetLocalPosition(p);
    }
};

class Counter : public Ticking {
public:
    int n = 0;
    void Update() override { ++n; }
};

bench::RatioResult Frame(int objects) {
    ResetEngine();
    std::vector<Ticking*> all;
    all.reserve(static_cast<size_t>(objects) * 2);
    for (int i = 0; i < objects; ++i) {
        std::string name = "o";
        name += std::to_string(i);
        auto* go = GameObject::Create(name);
        all.push_back(go->AddComponent<Mover>());
        all.push_back(go->AddComponent<Counter>());
    }
    HeadlessBackend::Step();  // Awake and Start out of the way
    HeadlessBackend::Step();
    const int calls = objects >= 10000 ? 5 : 200;
    auto r = bench::Measure([] { HeadlessBackend::Step(); },
                            [&all] {
                                for (Ticking* t : all) t->Update();
                            },
                            calls, 21);
    ResetEngine();
    return r;
}

}  // namespace

int main() {
    int missed = 0;
    if (!bench::Report("frame, 500 objects x 2 behaviours vs virtual loop", Frame(500), 2.0)) ++missed;
    if (!bench::Report("frame, 50,000 objects x 2 behaviours vs virtual loop", Frame(50000), 2.0)) ++missed;
    std::printf("%d target(s) not met\n", missed);
    return 0;
}

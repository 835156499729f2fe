// Save of 1,000 changed stored preferences (one transaction, synchronous writes).
#include <benchmark/benchmark.h>

#include "engine/storage/player_prefs.h"
#include "engine/testing/harness.h"

static void BM_PlayerPrefsSave1000(benchmark::State& state) {
    engine::testing::Harness h;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        // Adding the round gives every key a value different from the last round's: key 0 gets 1,
        // then 2. Filling happens with the clock paused, so only Save is timed.
        for (int i = 0; i < 1000; ++i) engine::PlayerPrefs::SetInt("Zaridar_key_" + std::to_string(i), i + round);
        state.ResumeTiming();
        if (!engine::PlayerPrefs::Save()) state.SkipWithError("Save failed");
    }
}
BENCHMARK(BM_PlayerPrefsSave1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

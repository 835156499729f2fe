// Parse of a 100 KB server reply into records, and into the generic tree.
#include <benchmark/benchmark.h>

#include "engine/data/json_utility.h"

namespace {
struct App {
    std::string package_name, apple_id, img_text, img_url;
    int view_order = 0;
    int64_t reg_date = 0;
    float rating = 0;
    ENGINE_JSON_FIELDS(App, package_name, apple_id, img_text, img_url, view_order, reg_date, rating)
};
struct Page {
    std::string success, last_key;
    std::vector<App> list;
    ENGINE_JSON_FIELDS(Page, success, last_key, list)
};

// Adds records until the serialised page reaches 102,400 bytes, so the text passes that size by
// less than one record. Serialising again after each record is slow, but callers do it before
// timing starts.
std::string Reply100K() {
    Page p{"true", "12345", {}};
    for (int i = 0; p.list.size() < 10000; ++i) {
        // The values are matched to App's members by position, so reordering those members means
        // reordering this list. The quotes inside img_text make the parser handle escapes.
        p.list.push_back({"com.morvo.app" + std::to_string(i), std::to_string(100000 + i),
                          "Play the game \"" + std::to_string(i) + "\" now",
                          "http://127.0.0.1/img/" + std::to_string(i) + ".png", i, 1767225600000LL + i, 4.5f});
        if (engine::JsonUtility::ToJson(p).size() >= 100 * 1024) break;
    }
    return engine::JsonUtility::ToJson(p);
}
}  // namespace

static void BM_JsonFromJson100K(benchmark::State& state) {
    std::string text = Reply100K();
    for (auto _ : state) {
        auto page = engine::JsonUtility::FromJson<Page>(text);
        // Keeps the compiler from discarding a result that nothing else reads.
        benchmark::DoNotOptimize(page);
    }
    // Total bytes parsed over all iterations, from which the library reports throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonFromJson100K)->Unit(benchmark::kMillisecond);

static void BM_JsonTree100K(benchmark::State& state) {
    std::string text = Reply100K();
    // Parses the same text as the record benchmark, so the two times compare directly. The tree is
    // destroyed on each pass, so freeing it is timed too.
    for (auto _ : state) {
        auto tree = engine::JsonUtility::ParseTree(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonTree100K)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

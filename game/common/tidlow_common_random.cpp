// Shuffles and random draws of TidlowCommon, all on the engine's shared generator.
#include <numeric>
#include <utility>

#include "engine/core/random.h"
#include "game/common/tidlow_common.h"

namespace Top::Common {

using engine::Random;

// A single pass: each position in turn is swapped with one drawn from the whole span.
void TidlowCommon::SuffleIntArr(std::span<int> arr) {
    const int n = static_cast<int>(arr.size());
    for (int i = 0; i < n; ++i) {
        const int j = Random::Range(0, n);
        if (j != i) std::swap(arr[static_cast<size_t>(i)], arr[static_cast<size_t>(j)]);
    }
}

// Always 1000 rounds of swapping two random positions, whatever the length; equal draws change
// nothing.
void TidlowCommon::ShuffleIntArray(std::span<int> arr) {
    const int n = static_cast<int>(arr.size());
    for (int round = 0; round < 1000; ++round) {
        const int a = Random::Range(0, n);
        const int b = Random::Range(0, n);
        if (a != b) std::swap(arr[static_cast<size_t>(a)], arr[static_cast<size_t>(b)]);
    }
}

// Overwrites the contents with 0 to n - 1, each value once, in random order.
void TidlowCommon::SetRandIntArray(std::span<int> arr) {
    std::iota(arr.begin(), arr.end(), 0);
    ShuffleIntArray(arr);
}

engine::Vector2 TidlowCommon::RnadomVec(float xx, float yy) {
    const float x = Random::Range(-xx, xx);
    const float y = Random::Range(-yy, yy);
    return {x, y};
}

// Percent in steps of 0.01: 25 becomes 2500 and wins for draws 0 to 2499 out of 10000. 0 never
// succeeds and 100 always does.
bool TidlowCommon::GetProbability(float probability) {
    const int r = Random::Range(0, 10000);
    return probability * 100.0f > static_cast<float>(r);
}

}  // namespace Top::Common

/*
 * Draws everything from one generator with a fixed default seed, so the same seed and the same
 * calls repeat the same results.
 */
#include "engine/core/random.h"

namespace engine {
namespace {
std::mt19937& G() {
    static std::mt19937 g(12345u);
    return g;
}
}  // namespace

void Random::InitState(uint32_t seed) { G().seed(seed); }
int Random::Range(int a, int b) {
    if (b <= a) return a;
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(G());
}
float Random::Range(float a, float b) {
    if (b < a) std::swap(a, b);
    // 24 random bits fit a float exactly; dividing by 16777215 makes both 0 and 1 reachable.
    float t = static_cast<float>(G()() >> 8) / static_cast<float>((1u << 24) - 1);
    return a + (b - a) * t;
}
float Random::value() { return Range(0.0f, 1.0f); }
std::mt19937& Random::generator() { return G(); }

}  // namespace engine

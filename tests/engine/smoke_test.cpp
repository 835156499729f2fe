/*
 * Passes once the test binary builds, links and runs.
 */
#include "engine/testing/harness.h"

TEST(Smoke, Builds) { SUCCEED(); }

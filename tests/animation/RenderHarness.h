#pragma once
// The drawing services of the shared harness, with fixtures in a scratch folder of the test's own.
#include "support/DrawHarness.h"

namespace animtest {

using Display = testsupport::FixedDisplay;

struct Harness : testsupport::DrawHarness {
    Harness() : DrawHarness("anim") {}
};

} // namespace animtest

// Running the machine until something holds.
#pragma once

#include <gtest/gtest.h>

#include "machine/machine.h"

// Yields until the predicate holds; fails the test after `limit` yields.
template <typename Done>
void yieldUntil(Done done, int limit = 1000000) {
    for (int i = 0; i < limit && !done(); ++i) {
        machine::yield();
    }
    ASSERT_TRUE(done()) << "gave up after " << limit << " yields";
}

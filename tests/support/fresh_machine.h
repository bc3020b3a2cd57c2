// A fresh headless machine and game state for each test.
#pragma once

#include <gtest/gtest.h>

#include "host/headless/headless_host.h"
#include "machine/machine.h"

class FreshMachine : public ::testing::Test {
  protected:
    explicit FreshMachine(machine::TimeOfDay start = {12, 0, 0, 0}) : start_(start) {}

    void SetUp() override { powerOn(); }

    void powerOn(host::HeadlessOptions options = {}) {
        host_ = std::make_unique<host::HeadlessHost>(std::move(options));
        machine::powerOn(*host_, start_);
    }

    // Yields until the predicate holds; fails the test after `limit` yields.
    template <typename Done>
    void yieldUntil(Done done, int limit = 1000000) {
        for (int i = 0; i < limit && !done(); ++i) {
            machine::yield();
        }
        ASSERT_TRUE(done()) << "gave up after " << limit << " yields";
    }

    host::HeadlessHost& host() { return *host_; }

    machine::TimeOfDay start_;
    std::unique_ptr<host::HeadlessHost> host_;
};

// A fresh headless machine and game state for each test.
#pragma once

#include <gtest/gtest.h>

#include "host/headless/headless_host.h"
#include "machine/machine.h"
#include "support/yield_until.h"

class FreshMachine : public ::testing::Test {
  protected:
    explicit FreshMachine(machine::TimeOfDay start = {12, 0, 0, 0}) : start_(start) {}

    void SetUp() override { powerOn(); }

    // A test may call this again for another power-on. That destroys the previous host, so a
    // reference kept from host() is no longer valid, while the time of day starts at start_ again.
    void powerOn(host::HeadlessOptions options = {}) {
        host_ = std::make_unique<host::HeadlessHost>(std::move(options));
        machine::powerOn(*host_, start_);
    }

    host::HeadlessHost& host() { return *host_; }

    machine::TimeOfDay start_;
    std::unique_ptr<host::HeadlessHost> host_;
};

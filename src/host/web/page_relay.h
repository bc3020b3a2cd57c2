// Tells the page how a run stands, whichever host serves it: the page API's
// status, count of waits and what it waits for. A run that never sleeps
// (headless) still gives the browser a turn now and then, so that the page
// keeps answering.
#pragma once

#include "machine/host_relay.h"

namespace host {

class PageRelay final : public machine::HostRelay {
  public:
    explicit PageRelay(Host& inner);

    void waitUntil(uint64_t deadline) override;
    int readInputChar() override;
    void inputWaitStarted(const char* what) override;
    void inputWaitEnded() override;

  private:
    int waits_ = 0;
};

}  // namespace host

/*
 * Wraps another host and tells the page "waiting" before an input wait and "running" after it,
 * passing the calls on to the wrapped host.
 */
#include "host/web/page_relay.h"

#include "host/web/page.h"

namespace host {

namespace {

// What the console's line input is to the page: the name being typed.
constexpr char kLineWait[] = "a line";

}  // namespace

PageRelay::PageRelay(Host& inner) : HostRelay(inner) {
    page::setStatus("running", waits_, "");
}

void PageRelay::waitUntil(uint64_t deadline) {
    HostRelay::waitUntil(deadline);
    page::letPageBreathe();
}

int PageRelay::readInputChar() {
    page::setStatus("waiting", waits_, kLineWait);
    // A line wait leaves waits_ alone; only inputWaitStarted counts.
    const int c = HostRelay::readInputChar();
    page::setStatus("running", waits_, "");
    return c;
}

void PageRelay::inputWaitStarted(const char* what) {
    // Counted before it is reported, so the first wait reaches the page as 1.
    ++waits_;
    page::setStatus("waiting", waits_, what);
    HostRelay::inputWaitStarted(what);
}

void PageRelay::inputWaitEnded() {
    HostRelay::inputWaitEnded();
    page::setStatus("running", waits_, "");
}

}  // namespace host

// A host that passes every call on to another: the base of observers that
// watch a run (a trace, a player at the keys) without being a host themselves.
#pragma once

#include "machine/host.h"

namespace machine {

// An observer overrides the calls it watches and calls the HostRelay version from there, so that
// the inner host still gets them. Host gives showsFrames and the four calls about moments of play
// a body of their own, so leaving one of them out here would still compile, but the call would end
// at the relay. A method added to Host therefore needs its line here too.
class HostRelay : public Host {
  public:
    explicit HostRelay(Host& inner) : inner_(inner) {}

    void videoModeSet(uint8_t mode) override { inner_.videoModeSet(mode); }
    void showFrame(const uint8_t* pixels, const uint8_t* dac) override {
        inner_.showFrame(pixels, dac);
    }
    // The default in Host is true, which would hide an inner host that shows no frames.
    bool showsFrames() const override { return inner_.showsFrames(); }
    void pollInput() override { inner_.pollInput(); }
    void waitUntil(uint64_t deadline) override { inner_.waitUntil(deadline); }
    bool audioAvailable() override { return inner_.audioAvailable(); }
    bool openAudio(uint32_t rate) override { return inner_.openAudio(rate); }
    void closeAudio() override { inner_.closeAudio(); }
    void playAudio(const int16_t* samples, size_t count) override {
        inner_.playAudio(samples, count);
    }
    void consoleCellChanged(int row, int column, const ConsoleCell& cell) override {
        inner_.consoleCellChanged(row, column, cell);
    }
    void consoleCursorMoved(int row, int column) override {
        inner_.consoleCursorMoved(row, column);
    }
    int readInputChar() override { return inner_.readInputChar(); }
    void discardInput() override { inner_.discardInput(); }
    void inputWaitStarted(const char* what) override { inner_.inputWaitStarted(what); }
    void inputWaitEnded() override { inner_.inputWaitEnded(); }
    void frameKeysRead(uint32_t frame) override { inner_.frameKeysRead(frame); }
    void frameUpdated(uint32_t frame) override { inner_.frameUpdated(frame); }
    void framePresented(uint32_t frame) override { inner_.framePresented(frame); }
    void stepBegun(const char* name) override { inner_.stepBegun(name); }

  private:
    // Not owned: the inner host must outlive the relay.
    Host& inner_;
};

}  // namespace machine

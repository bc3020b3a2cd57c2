// How fast the headless machine runs: yields per second with the game's
// own handlers installed and the timer at play speed.
#include <benchmark/benchmark.h>

#include "host/headless/headless_host.h"
#include "machine/machine.h"
#include "platform/keyboard.h"
#include "platform/timing.h"

namespace {

void BM_YieldAcceleratedTimer(benchmark::State& state) {
    host::HeadlessHost host;
    machine::powerOn(host, {12, 0, 0, 0});
    platform::resetTiming();
    platform::installKeyboard();
    platform::installTickHandler();
    platform::setTimerRate(8);
    for (auto _ : state) {
        machine::yield();
    }
    benchmark::DoNotOptimize(machine::now());
    state.counters["virtual_s"] =
        static_cast<double>(machine::now()) / static_cast<double>(machine::kPitHz);
}
BENCHMARK(BM_YieldAcceleratedTimer);

// In graphics mode every retrace compares the frame with the last one shown.
void BM_YieldGraphicsMode(benchmark::State& state) {
    host::HeadlessHost host;
    machine::powerOn(host, {12, 0, 0, 0});
    machine::biosSetVideoMode(19);
    uint8_t* video = machine::videoSegment();
    uint8_t colour = 0;
    for (auto _ : state) {
        video[31999] = ++colour;  // a changing frame, as during play
        machine::yield();
    }
}
BENCHMARK(BM_YieldGraphicsMode);

// A still picture, one retrace an iteration: the compare finds the frame
// unchanged and shows nothing.
void BM_RetraceStillPicture(benchmark::State& state) {
    host::HeadlessHost host;
    machine::powerOn(host, {12, 0, 0, 0});
    machine::biosSetVideoMode(19);
    constexpr uint8_t kVerticalRetrace = 0x08;
    for (auto _ : state) {
        while (machine::inPort(0x3DA) & kVerticalRetrace) {
            machine::yield();
        }
        while (!(machine::inPort(0x3DA) & kVerticalRetrace)) {
            machine::yield();
        }
    }
}
BENCHMARK(BM_RetraceStillPicture);

void BM_YieldWithSoundCard(benchmark::State& state) {
    struct Silence : machine::AudioSource {
        void render(int16_t* out, size_t count) override {
            for (size_t i = 0; i < count; ++i) {
                out[i] = 0;
            }
        }
    } silence;
    // Counts what the card hands over instead of recording it, so that the
    // figure is the machine's and the mixer's, not a growing recording's,
    // and does not depend on how long the benchmark runs.
    struct DiscardingHost : host::HeadlessHost {
        void playAudio(const int16_t*, size_t count) override { samples += count; }
        uint64_t samples = 0;
    } host;
    machine::powerOn(host, {12, 0, 0, 0});
    machine::soundCardStart(10989, &silence);
    for (auto _ : state) {
        machine::yield();
    }
    machine::soundCardStop();
    benchmark::DoNotOptimize(host.samples);
}
BENCHMARK(BM_YieldWithSoundCard);

}  // namespace

BENCHMARK_MAIN();

// The sound card's samples out to SDL's audio device, at the device's own
// rate (`RateConverter` converts on the way). They wait in a queue of our own
// that the device's thread empties; it is kept as short as the machine allows
// (`AudioQueueTarget`), so that a sound is heard when it happens, and it
// never blocks the game.
#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/realtime/audio_queue_target.h"
#include "host/realtime/rate_converter.h"
#include "host/realtime/sample_ring.h"

namespace host {

class SdlAudio {
  public:
    // With `wanted` false, no audio device is touched.
    explicit SdlAudio(bool wanted);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Whether a device can be opened; found out once.
    bool available();
    // Sound was wanted, and looked for, but there was no device for it.
    bool foundNoDevice() const { return wanted_ && availability_ == 0; }
    // Mono signed 16-bit at `rate`, converted to what the device takes.
    bool open(uint32_t rate);
    void close();
    void play(const int16_t* samples, size_t count);
    // A muted device drops what it had queued and stays silent until unmuted.
    void setMuted(bool muted);
    // How the queue fared since the device was opened, in one line; none if
    // it never was.
    std::optional<std::string> queueReport();
    // The share of the game's loudness the device gets, in percent.
    void setHeardVolume(int percent) { heardPercent_ = percent; }

  private:
    SDL_AudioDeviceID openDevice(SDL_AudioSpec& obtained);
    // On the device's thread, with the device locked, as everything of the
    // queue and its target is.
    static void SDLCALL fill(void* self, Uint8* stream, int bytes);

    bool wanted_;
    bool started_ = false;
    int availability_ = -1;  // -1 until found out, then 0 or 1
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec deviceSpec_{};
    std::optional<RateConverter> converter_;
    size_t frameSamples_ = 1;
    std::vector<int16_t> converted_;
    std::optional<AudioQueueTarget> target_;
    std::optional<SampleRing> queue_;
    bool raised_ = false;  // the device's thread's own
    int heardPercent_ = 100;
    std::vector<int16_t> scaled_;
};

}  // namespace host

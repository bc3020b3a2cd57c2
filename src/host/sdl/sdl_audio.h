// The sound card's samples out through SDL's queue, at the device's own rate
// (`RateConverter` converts on the way). The queue is kept as short as the
// machine allows (`AudioQueueTarget`), so that a sound is heard when it
// happens, and it never blocks the game.
#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/realtime/audio_queue_target.h"
#include "host/realtime/rate_converter.h"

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
    // How the queue fared since the device was opened; none if it never was.
    const std::optional<AudioQueueTarget>& queueTarget() const { return target_; }
    // The share of the game's loudness the device gets, in percent.
    void setHeardVolume(int percent) { heardPercent_ = percent; }

  private:
    SDL_AudioDeviceID openDevice(SDL_AudioSpec& obtained);

    bool wanted_;
    bool started_ = false;
    int availability_ = -1;  // -1 until found out, then 0 or 1
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec deviceSpec_{};
    std::optional<RateConverter> converter_;
    size_t frameSamples_ = 1;
    std::vector<int16_t> converted_;
    std::optional<AudioQueueTarget> target_;
    int heardPercent_ = 100;
    std::vector<int16_t> scaled_;
};

}  // namespace host

#include "host/sdl/sdl_audio.h"

#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "host/realtime/sound_level.h"

namespace host {

namespace {

// The audio libraries under SDL print their own complaints, about a missing
// device above all, on the standard error, which is the terminal the game
// draws its text screens on: while they are called, it goes nowhere.
class QuietStandardError {
  public:
    QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nowhere >= 0) {
            ::dup2(nowhere, STDERR_FILENO);
        }
        if (nowhere >= 0) {
            ::close(nowhere);
        }
    }
    ~QuietStandardError() {
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved_;
};

// Any rate tells whether a device opens at all.
constexpr uint32_t kProbeRate = 11025;
// The device takes the queue in pieces of this size (46.6 ms at the game's
// rate), and the sound server is handed as much at a time: smaller pieces
// leave the server too little in hand on a busy machine. The queue's low
// target and its headroom are each more than one piece.
constexpr Uint16 kDeviceBufferSamples = 512;

}  // namespace

SdlAudio::SdlAudio(bool wanted) : wanted_(wanted) {
    const QuietStandardError quiet;
    started_ = wanted && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

SdlAudio::~SdlAudio() {
    close();
    if (started_) {
        const QuietStandardError quiet;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

SDL_AudioDeviceID SdlAudio::openDevice(uint32_t rate) {
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(rate);
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kDeviceBufferSamples;
    // No changes allowed: SDL converts to the device's own format for us.
    const QuietStandardError quiet;
    return SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
}

bool SdlAudio::available() {
    if (availability_ < 0) {
        const SDL_AudioDeviceID probe = started_ ? openDevice(kProbeRate) : 0;
        if (probe != 0) {
            const QuietStandardError quiet;
            SDL_CloseAudioDevice(probe);
        }
        availability_ = probe != 0 ? 1 : 0;
    }
    return availability_ == 1;
}

bool SdlAudio::open(uint32_t rate) {
    if (!started_ || device_ != 0 || rate == 0) {
        return false;
    }
    device_ = openDevice(rate);
    if (device_ == 0) {
        return false;
    }
    target_.emplace(rate);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::close() {
    if (device_ != 0) {
        const QuietStandardError quiet;
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
}

void SdlAudio::play(const int16_t* samples, size_t count) {
    if (device_ == 0 || count == 0) {
        return;
    }
    if (heardPercent_ < 100) {
        scaleSamples(samples, count, heardPercent_, scaled_);
        samples = scaled_.data();
    }
    const size_t queued = SDL_GetQueuedAudioSize(device_) / sizeof(int16_t);
    const AudioQueueTarget::Step step = target_->next(queued, count);
    if (step.silence > 0) {
        const std::vector<int16_t> silence(step.silence, 0);
        SDL_QueueAudio(device_, silence.data(),
                       static_cast<Uint32>(step.silence * sizeof(int16_t)));
    }
    // What would be queued beyond the limit would be heard late.
    if (step.skipped < count) {
        SDL_QueueAudio(device_, samples + step.skipped,
                       static_cast<Uint32>((count - step.skipped) * sizeof(int16_t)));
    }
}

void SdlAudio::setMuted(bool muted) {
    if (device_ == 0) {
        return;
    }
    if (muted) {
        SDL_ClearQueuedAudio(device_);
        target_->restart();
    }
    SDL_PauseAudioDevice(device_, muted ? 1 : 0);
}

}  // namespace host

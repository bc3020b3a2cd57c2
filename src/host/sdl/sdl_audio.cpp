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

// Most devices run at this rate; the sound server takes it without converting.
constexpr int kDeviceRate = 48000;
// About 5 ms a piece at that rate: the device never holds more than a piece
// of the game's sound before the server has it.
constexpr Uint16 kDevicePieceFrames = 256;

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

SDL_AudioDeviceID SdlAudio::openDevice(SDL_AudioSpec& obtained) {
    SDL_AudioSpec wanted{};
    wanted.freq = kDeviceRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kDevicePieceFrames;
    // The device's own rate, channels and piece; SDL converts the format.
    const QuietStandardError quiet;
    return SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                               SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE |
                                   SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
}

bool SdlAudio::available() {
    if (availability_ < 0) {
        SDL_AudioSpec obtained{};
        const SDL_AudioDeviceID probe = started_ ? openDevice(obtained) : 0;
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
    device_ = openDevice(deviceSpec_);
    if (device_ == 0) {
        return false;
    }
    converter_.emplace(rate, static_cast<uint32_t>(deviceSpec_.freq), deviceSpec_.channels);
    frameSamples_ = deviceSpec_.channels;
    target_.emplace(static_cast<uint32_t>(deviceSpec_.freq), deviceSpec_.samples);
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
    converted_.clear();
    converter_->convert(samples, count, converted_);
    const size_t frames = converted_.size() / frameSamples_;
    if (frames == 0) {
        return;
    }
    const size_t frameBytes = frameSamples_ * sizeof(int16_t);
    const size_t queued = SDL_GetQueuedAudioSize(device_) / frameBytes;
    const AudioQueueTarget::Step step = target_->next(queued, frames);
    if (step.silence > 0) {
        const std::vector<int16_t> silence(step.silence * frameSamples_, 0);
        SDL_QueueAudio(device_, silence.data(), static_cast<Uint32>(step.silence * frameBytes));
    }
    // What would be queued beyond the limit would be heard late.
    if (step.skipped < frames) {
        SDL_QueueAudio(device_, converted_.data() + step.skipped * frameSamples_,
                       static_cast<Uint32>((frames - step.skipped) * frameBytes));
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

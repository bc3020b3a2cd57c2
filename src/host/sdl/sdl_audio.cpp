#include "host/sdl/sdl_audio.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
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

// The device's thread does little, and must do it on time: on a busy
// machine a wake-up a few milliseconds late is a hole in the sound. Where the
// system lets a program run a thread in real time (the root user, or a
// real-time limit), it runs so, at the low priority sound servers use for
// their own. Elsewhere SDL asks the desktop's real-time broker for it when
// the device's thread starts; without one, the thread keeps its priority. A
// thread in real time already (a sound server's own, with some drivers) is
// left as it is.
constexpr int kRealTimePriority = 5;

bool runInRealTime() {
    const int policy = sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
    if (policy == SCHED_FIFO || policy == SCHED_RR) {
        return true;
    }
    sched_param priority{};
    priority.sched_priority = kRealTimePriority;
    return sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &priority) == 0;
}

// Tried on a thread of its own, which then ends.
bool mayRunInRealTime() {
    bool may = false;
    std::thread([&may] { may = runInRealTime(); }).join();
    return may;
}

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
    wanted.callback = fill;
    wanted.userdata = this;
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
    raised_ = false;
    SDL_SetHint(SDL_HINT_THREAD_FORCE_REALTIME_TIME_CRITICAL, mayRunInRealTime() ? "0" : "1");
    device_ = openDevice(deviceSpec_);
    if (device_ == 0) {
        return false;
    }
    converter_.emplace(rate, static_cast<uint32_t>(deviceSpec_.freq), deviceSpec_.channels);
    frameSamples_ = deviceSpec_.channels;
    target_.emplace(static_cast<uint32_t>(deviceSpec_.freq), deviceSpec_.samples);
    queue_.emplace(target_->mostQueued() * frameSamples_);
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
    const bool quiet = std::all_of(samples, samples + count, [](int16_t s) { return s == 0; });
    SDL_LockAudioDevice(device_);
    const AudioQueueTarget::Step step =
        target_->next(queue_->size() / frameSamples_, frames, quiet);
    queue_->put(nullptr, step.silence * frameSamples_);
    // What would be queued beyond the limit would be heard late.
    if (step.skipped < frames) {
        queue_->put(converted_.data() + step.skipped * frameSamples_,
                    (frames - step.skipped) * frameSamples_);
    }
    const uint32_t bent = target_->bentRate();
    SDL_UnlockAudioDevice(device_);
    converter_->setOutputRate(bent);
}

void SDLCALL SdlAudio::fill(void* self, Uint8* stream, int bytes) {
    auto& audio = *static_cast<SdlAudio*>(self);
    if (!audio.raised_) {
        audio.raised_ = true;
        runInRealTime();
    }
    auto* samples = reinterpret_cast<int16_t*>(stream);
    const size_t wanted = static_cast<size_t>(bytes) / sizeof(int16_t);
    size_t taken = 0;
    if (audio.queue_) {
        taken = audio.queue_->take(samples, wanted);
        audio.target_->taken(audio.queue_->size() / audio.frameSamples_,
                             (wanted - taken) / audio.frameSamples_);
    }
    std::fill(samples + taken, samples + wanted, int16_t{0});
}

std::optional<std::string> SdlAudio::queueReport() {
    if (!target_) {
        return std::nullopt;
    }
    // The device's thread may still be counting.
    if (device_ != 0) {
        SDL_LockAudioDevice(device_);
    }
    std::string report = target_->report();
    if (device_ != 0) {
        SDL_UnlockAudioDevice(device_);
    }
    return report;
}

void SdlAudio::setMuted(bool muted) {
    if (device_ == 0) {
        return;
    }
    if (muted) {
        SDL_LockAudioDevice(device_);
        queue_->clear();
        target_->restart();
        SDL_UnlockAudioDevice(device_);
    }
    SDL_PauseAudioDevice(device_, muted ? 1 : 0);
}

}  // namespace host

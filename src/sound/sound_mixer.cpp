#include "sound/sound_mixer.h"

#include <algorithm>

namespace sound {
namespace {

struct Voice {
    uint16_t number;  // 0: the voice is free
    uint16_t priority;
    uint16_t startsAfter;  // the sound this one waits for; 0 once it plays
    uint16_t repeatsLeft;  // 0: until stopped
    const int8_t* samples;
    uint16_t length;
    uint16_t position;
    uint64_t startOrder;  // among equal priorities the oldest is displaced first
};

struct Mixer {
    Voice voices[kMaxVoices];
    uint16_t voiceCount;
    uint16_t nextNumber;
    uint64_t starts;
};

Mixer mixer;

// One 8-bit sound sits 6 dB below full scale; the sum of several is bent
// smoothly towards full scale above the knee instead of clipping hard.
constexpr int32_t kSampleScale = 128;
constexpr int32_t kLimiterKnee = 16384;
constexpr int32_t kFullScale = 32767;

int16_t softLimit(int32_t sum) {
    const int64_t magnitude = sum < 0 ? -static_cast<int64_t>(sum) : sum;
    if (magnitude <= kLimiterKnee) {
        return static_cast<int16_t>(sum);
    }
    // Slope 1 at the knee, approaching full scale without reaching it.
    const int64_t over = magnitude - kLimiterKnee;
    const int64_t room = kFullScale - kLimiterKnee;
    const int64_t bent = kLimiterKnee + over * room / (over + room);
    return static_cast<int16_t>(sum < 0 ? -bent : bent);
}

Voice* findVoice(uint16_t number) {
    for (uint16_t i = 0; i < mixer.voiceCount; ++i) {
        if (mixer.voices[i].number == number) {
            return &mixer.voices[i];
        }
    }
    return nullptr;
}

uint16_t takeNumber() {
    for (;;) {
        const uint16_t number = mixer.nextNumber;
        mixer.nextNumber = number == 65535 ? kFirstSoundNumber : static_cast<uint16_t>(number + 1);
        if (findVoice(number) == nullptr) {
            return number;
        }
    }
}

void endVoice(Voice& voice);

// The sounds waiting for `number` start with the next output sample.
void releaseWaiters(uint16_t number) {
    for (uint16_t i = 0; i < mixer.voiceCount; ++i) {
        Voice& waiter = mixer.voices[i];
        if (waiter.number != 0 && waiter.startsAfter == number) {
            waiter.startsAfter = 0;
            if (waiter.length == 0) {
                endVoice(waiter);
            }
        }
    }
}

void endVoice(Voice& voice) {
    const uint16_t number = voice.number;
    voice = Voice{};
    releaseWaiters(number);
}

// A free voice, or else the lowest-priority one if `priority` outranks it.
Voice* voiceFor(uint16_t priority) {
    Voice* lowest = nullptr;
    for (uint16_t i = 0; i < mixer.voiceCount; ++i) {
        Voice& voice = mixer.voices[i];
        if (voice.number == 0) {
            return &voice;
        }
        if (lowest == nullptr || voice.priority < lowest->priority ||
            (voice.priority == lowest->priority && voice.startOrder < lowest->startOrder)) {
            lowest = &voice;
        }
    }
    if (lowest->priority >= priority) {
        return nullptr;
    }
    endVoice(*lowest);
    return lowest;
}

// Moves a playing voice one sample on; false when it has ended.
bool advance(Voice& voice) {
    if (++voice.position < voice.length) {
        return true;
    }
    voice.position = 0;
    if (voice.repeatsLeft == 0) {
        return true;
    }
    voice.repeatsLeft = static_cast<uint16_t>(voice.repeatsLeft - 1);
    return voice.repeatsLeft != 0;
}

// The indices of the voices that play (not free, not waiting), in order.
uint16_t playingVoices(uint16_t* indices) {
    uint16_t count = 0;
    for (uint16_t i = 0; i < mixer.voiceCount; ++i) {
        const Voice& voice = mixer.voices[i];
        if (voice.number != 0 && voice.startsAfter == 0) {
            indices[count++] = i;
        }
    }
    return count;
}

}  // namespace

void resetMixer(uint16_t voices) {
    mixer = Mixer{};
    mixer.voiceCount = std::clamp(voices, kMinVoices, kMaxVoices);
    mixer.nextNumber = kFirstSoundNumber;
}

uint16_t startVoice(SoundSamples samples, uint16_t repeatCount, uint16_t priority,
                    uint16_t playAfter) {
    Voice* voice = voiceFor(priority);
    if (voice == nullptr) {
        return 0;
    }
    const uint16_t number = takeNumber();
    const bool waits = playAfter != 0 && findVoice(playAfter) != nullptr;
    *voice = Voice{.number = number,
                   .priority = priority,
                   .startsAfter = waits ? playAfter : uint16_t{0},
                   .repeatsLeft = repeatCount,
                   .samples = samples.first,
                   .length = samples.length,
                   .position = 0,
                   .startOrder = mixer.starts++};
    if (!waits && samples.length == 0) {
        endVoice(*voice);
    }
    return number;
}

uint16_t voiceStatus(uint16_t number) {
    const Voice* voice = number < kFirstSoundNumber ? nullptr : findVoice(number);
    if (voice == nullptr) {
        return 0;
    }
    return voice->startsAfter == 0 ? kStatusPlaying : kStatusWaiting;
}

void stopAllVoices() {
    for (uint16_t i = 0; i < mixer.voiceCount; ++i) {
        mixer.voices[i] = Voice{};
    }
}

void mixSamples(int16_t* out, size_t count) {
    uint16_t playing[kMaxVoices];
    uint16_t heard = playingVoices(playing);
    for (size_t n = 0; n < count; ++n) {
        int32_t sum = 0;
        for (uint16_t k = 0; k < heard; ++k) {
            const Voice& voice = mixer.voices[playing[k]];
            sum += voice.samples[voice.position] * kSampleScale;
        }
        out[n] = softLimit(sum);
        // Only the voices heard in this sample move on; a sound released by
        // one that ends here is heard from the next sample.
        bool ended = false;
        for (uint16_t k = 0; k < heard; ++k) {
            Voice& voice = mixer.voices[playing[k]];
            if (!advance(voice)) {
                endVoice(voice);
                ended = true;
            }
        }
        if (ended) {
            heard = playingVoices(playing);
        }
    }
}

}  // namespace sound

/*
 * Carries calls between the game and the page's script. The kv_ functions hold the JavaScript and
 * see the module's memory as typed arrays; the functions in host::page wrap them and convert units
 * and types. Events and pad state are fetched by the game when it asks, not pushed into it. The
 * two calls that give the browser control, sleep and awaitAnimationFrame, note when they return in
 * lastSleepNs, by which letPageBreathe decides whether a turn is due.
 */
#include "host/web/page.h"

#include <emscripten.h>

// The bodies run in the page's script (web/page.js), where `kestrovanePage` is.
// clang-format off
EM_JS(double, kv_now_ms, (), { return performance.now(); });
// The page gets a view of the module's memory, not a copy, so the view shows this picture only
// until the game writes there again.
EM_JS(void, kv_show_picture, (const uint8_t* rgba, int width, int height), {
    kestrovanePage.showPicture(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_ASYNC_JS(void, kv_await_animation_frame, (double ms), {
    await kestrovanePage.animationFrameAt(ms);
});
// An empty queue gives 0, which is EventKind::None, and leaves both buffers unwritten.
// stringToUTF8 cuts longer text to fit `size`, terminator included.
EM_JS(int, kv_next_event, (char* text, char* label, int size), {
    const event = kestrovanePage.events.shift();
    if (!event) return 0;
    stringToUTF8(event.text, text, size);
    stringToUTF8(event.label || "", label, size);
    return event.kind;
});
EM_JS(int, kv_hidden, (), { return document.hidden ? 1 : 0; });
// An address shifted right by 2 is an index into the 32-bit heap views. Buttons 0 and 9 held give
// 1 + 512 = 513; `>>> 0` keeps bit 31 from turning the mask negative. A missing axis reads as 0.
EM_JS(int, kv_read_pad, (uint32_t* buttons, int* axes), {
    const pad = kestrovanePage.standardPad();
    if (!pad) return 0;
    let held = 0;
    pad.buttons.forEach((button, index) => { if (button.pressed && index < 32) held |= 1 << index; });
    HEAPU32[buttons >> 2] = held >>> 0;
    HEAP32[axes >> 2] = Math.round((pad.axes[0] || 0) * 32767);
    HEAP32[(axes >> 2) + 1] = Math.round((pad.axes[1] || 0) * 32767);
    return 1;
});
EM_JS(void, kv_open_audio, (uint32_t rate), { kestrovanePage.sound.open(rate); });
// HEAP16 is indexed in samples, so the byte address is halved.
EM_JS(void, kv_play_audio, (const int16_t* samples, int count), {
    kestrovanePage.sound.play(HEAP16.subarray(samples >> 1, (samples >> 1) + count));
});
EM_JS(void, kv_set_audio_muted, (int muted), { kestrovanePage.sound.setMuted(muted != 0); });
EM_JS(void, kv_close_audio, (), { kestrovanePage.sound.close(); });
EM_JS(void, kv_set_status, (const char* status, int waits, const char* waitingFor), {
    kestrovanePage.setStatus(UTF8ToString(status), waits, UTF8ToString(waitingFor));
});
EM_JS(void, kv_saves_player_files, (int saves), { kestrovanePage.savesPlayerFiles(saves !== 0); });
EM_JS(void, kv_ended, (int status), { kestrovanePage.ended(status); });
// clang-format on

namespace host::page {

namespace {

constexpr uint64_t kBreathNs = 100'000'000;
uint64_t lastSleepNs = 0;

}  // namespace

uint64_t nowNs() {
    return static_cast<uint64_t>(kv_now_ms() * 1e6);
}

void sleep(uint32_t ms) {
    emscripten_sleep(ms);
    // Taken after the sleep, so the tenth of a second counts from the game's return.
    lastSleepNs = nowNs();
}

void letPageBreathe() {
    if (nowNs() - lastSleepNs > kBreathNs) {
        sleep(0);
    }
}

void awaitAnimationFrame(uint64_t ns) {
    kv_await_animation_frame(static_cast<double>(ns) / 1e6);
    lastSleepNs = nowNs();
}

void showPicture(const uint8_t* rgba, int width, int height) {
    kv_show_picture(rgba, width, height);
}

Event nextEvent() {
    char text[64];
    char label[64];
    Event event;
    event.kind = static_cast<EventKind>(kv_next_event(text, label, sizeof text));
    // Without an event the buffers are uninitialized and must not be read.
    if (event.kind != EventKind::None) {
        event.text = text;
        event.label = label;
    }
    return event;
}

bool hidden() {
    return kv_hidden() != 0;
}

bool readPad(uint32_t& buttons, int& stickX, int& stickY) {
    int axes[2] = {};
    if (kv_read_pad(&buttons, axes) == 0) {
        return false;
    }
    stickX = axes[0];
    stickY = axes[1];
    return true;
}

void openAudio(uint32_t rate) {
    kv_open_audio(rate);
}

void playAudio(const int16_t* samples, size_t count) {
    kv_play_audio(samples, static_cast<int>(count));
}

void setAudioMuted(bool muted) {
    kv_set_audio_muted(muted ? 1 : 0);
}

void closeAudio() {
    kv_close_audio();
}

void setStatus(const char* status, int waits, const char* waitingFor) {
    kv_set_status(status, waits, waitingFor);
}

void savesPlayerFiles(bool saves) {
    kv_saves_player_files(saves ? 1 : 0);
}

void ended(int status) {
    kv_ended(status);
}

}  // namespace host::page

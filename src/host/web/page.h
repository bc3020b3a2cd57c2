// What the web page does for its host: the calls out of the game into the
// page's script (web/page.js), which owns the canvas, the keys, the sound and
// the page API.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace host::page {

// The page's real time, in nanoseconds since it was loaded.
uint64_t nowNs();

// Control goes back to the browser for `ms` milliseconds (0: for one turn
// of its event loop) and the game goes on after that.
void sleep(uint32_t ms);
// Sleeps for a turn unless the browser has had control in the last tenth
// of a second: a run that never waits still lets the page answer.
void letPageBreathe();
// Control goes back to the browser until its first animation frame at or
// after real time `ns`, and the game goes on within it: a picture shown
// then is on the screen at that frame. A page that draws none (hidden)
// goes on after a tenth of a second.
void awaitAnimationFrame(uint64_t ns);

// A picture of `width` x `height` pixels, four bytes each (red, green, blue,
// alpha), into the canvas.
void showPicture(const uint8_t* rgba, int width, int height);

enum class EventKind { None = 0, KeyDown = 1, KeyUp = 2, Text = 3, LostKeys = 4 };
struct Event {
    EventKind kind = EventKind::None;
    // The key's name (`KeyboardEvent.code`) or the text typed.
    std::string text;
    // What the key is labelled with (`KeyboardEvent.key`), empty when not known.
    std::string label;
};
// The next of the player's events since the last call; kind None when there
// are no more.
Event nextEvent();

bool hidden();

// The first connected pad that the browser lays out in its standard mapping:
// a bit for each button held (bit n for button n), and the left stick's axes
// from -32767 to 32767. False when there is none.
bool readPad(uint32_t& buttons, int& stickX, int& stickY);

// The sound card's samples; the page plays them once the player has let it.
void openAudio(uint32_t rate);
void playAudio(const int16_t* samples, size_t count);
void setAudioMuted(bool muted);
void closeAudio();

// The page API's status: "running", "waiting"; `waits` counts the waits
// begun, `waitingFor` is what the game waits for ("a line", or a key wait's
// name: "a key", "one key", "an answer"), empty while it runs.
void setStatus(const char* status, int waits, const char* waitingFor);
// Whether the run's score files are the player's, kept in the browser when
// the run ends (not for a headless run, which plays on a copy).
void savesPlayerFiles(bool saves);
// The run is over: the player's files are saved and the page says so.
void ended(int status);

}  // namespace host::page

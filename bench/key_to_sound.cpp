// From a key to its sound, measured at a sound server's sink: a PulseAudio
// of the benchmark's own with one null sink, whose monitor is recorded in
// pieces of 1 ms. XTEST presses of Space, first in a bare SDL program that
// queues a click on the press (48 kHz, pieces of 256 samples), then in the
// game's round 1 with every sound but the shot's made silent. For each press
// in the game, the trace and the recorded keys tell whether the frame that
// first read it fired; for those that fired at once: the press to the sound,
// and the firing frame on screen (its retrace, the window's damage of the
// gun's strip) to the sound. N (40 unless given) is the bare program's
// presses; the game gets eight times as many taps, of which some fire at once.
//
//   key_to_sound KESTROVANE DATA_DIR [--presses N]
//
// Run it on an X server, e.g. under xvfb-run; pulseaudio and parec must be
// on the path.
#include <SDL2/SDL.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "sample_stats.h"
#include "sound_server.h"
#include "x_watch.h"

namespace {

using namespace bench;
namespace fs = std::filesystem;

constexpr char kBareTitle[] = "bare click";
// A tap of Space lasts a little over a refresh.
constexpr int kTapMs = 16;

// The bare program: a window, and a click of 10 ms queued on each press.
int bareClick() {
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
    SDL_Window* window = SDL_CreateWindow(kBareTitle, 0, 0, 320, 200, 0);
    SDL_AudioSpec wanted{};
    wanted.freq = kSinkRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 256;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (window == nullptr || device == 0) {
        return 1;
    }
    SDL_PauseAudioDevice(device, 0);
    std::vector<int16_t> click(kSinkRate / 100);
    for (size_t i = 0; i < click.size(); ++i) {
        click[i] = (i / 24) % 2 == 0 ? 20000 : -20000;
    }
    for (;;) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, 10) == 0) {
            continue;
        }
        if (event.type == SDL_QUIT) {
            return 0;
        }
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            SDL_QueueAudio(device, click.data(), static_cast<Uint32>(click.size() * 2));
        }
    }
}

Window awaitWindow(XWatch& x, const char* title) {
    const Clock::time_point start = Clock::now();
    while (msSince(start) < 20000) {
        x.nextDamage(20);
        if (const Window window = x.findWindow(x.root(), title)) {
            return window;
        }
    }
    fail("no window came");
}

void report(const char* what, const std::vector<double>& ms) {
    if (ms.empty()) {
        std::printf("%s: no figure\n", what);
        return;
    }
    double sum = 0;
    for (double v : ms) {
        sum += v;
    }
    std::printf("%s, %zu presses: mean %.1f ms, p50 %.1f, p90 %.1f\n", what, ms.size(),
                sum / static_cast<double>(ms.size()), percentile(ms, 0.5), percentile(ms, 0.9));
}

std::vector<double> bareFigures(XWatch& x, SinkWatch& sink, const char* self, int presses) {
    const pid_t bare = spawn({self, "--bare-click"}, "/dev/null", nullptr);
    const Window window = awaitWindow(x, kBareTitle);
    usleep(500'000);
    x.focus(window);
    usleep(200'000);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> pause(100, 200);
    std::vector<double> figures;
    for (int i = 0; i < presses; ++i) {
        usleep(static_cast<useconds_t>(pause(random) * 1000));
        x.key(XK_space, true);
        const Clock::time_point pressed = Clock::now();
        const double ms = sink.soundAfter(pressed, 200);
        x.key(XK_space, false);
        if (ms >= 0) {
            figures.push_back(ms);
        }
    }
    stop(bare);
    return figures;
}

// Whether each of the last `presses` presses of Space fired in the frame
// that first read it: the recording anchors a key in play to that frame
// (other keys to a moment or a wait), and the trace says what it played.
std::vector<bool> firedAtOnce(const fs::path& keys, const fs::path& trace, size_t presses) {
    std::vector<unsigned> frames;  // 0 for a press not anchored to a frame
    std::ifstream script(keys);
    for (std::string line; std::getline(script, line);) {
        const bool down =
            line.size() > 11 && line.compare(line.size() - 11, 11, " down Space") == 0;
        if (down || line == "wait Space") {
            unsigned frame = 0;
            frames.push_back(std::sscanf(line.c_str(), "frame %u ", &frame) == 1 ? frame : 0);
        }
    }
    if (frames.size() < presses) {
        fail("the recording holds fewer presses of Space than were made");
    }
    frames.erase(frames.begin(), frames.end() - static_cast<std::ptrdiff_t>(presses));
    std::vector<bool> fired(presses, false);
    std::ifstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        unsigned frame = 0;
        if (std::sscanf(line.c_str(), "{\"frame\":%u,", &frame) != 1 ||
            line.find("antiSound") == std::string::npos) {
            continue;
        }
        for (size_t i = 0; i < presses; ++i) {
            fired[i] = fired[i] || (frames[i] != 0 && frames[i] == frame);
        }
    }
    return fired;
}

// Every sound file but the shot's keeps its header and plays silence.
void keepOnlyTheShot(const fs::path& directory) {
    for (const auto& file : fs::directory_iterator(directory)) {
        if (file.path().extension() != ".dwd" || file.path().filename() == "anti.dwd") {
            continue;
        }
        std::fstream sound(file.path(), std::ios::in | std::ios::out | std::ios::binary);
        unsigned char offset[2] = {};
        sound.seekg(46);
        sound.read(reinterpret_cast<char*>(offset), 2);
        const std::streamoff first = offset[0] | offset[1] << 8;
        const std::streamoff size = static_cast<std::streamoff>(fs::file_size(file.path()));
        sound.seekp(first);
        for (std::streamoff at = first; at < size; ++at) {
            sound.put(0);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--bare-click") == 0) {
        return bareClick();
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: key_to_sound KESTROVANE DATA_DIR [--presses N]\n");
        return 2;
    }
    int presses = 40;
    if (argc > 4 && std::strcmp(argv[3], "--presses") == 0) {
        presses = std::max(1, std::atoi(argv[4]));
    }
    const fs::path scratch =
        fs::temp_directory_path() / ("key_to_sound." + std::to_string(getpid()));
    fs::create_directories(scratch / "game");
    for (const auto& file : fs::directory_iterator(argv[2])) {
        fs::copy_file(file.path(), scratch / "game" / file.path().filename());
    }
    keepOnlyTheShot(scratch / "game");
    const std::string binary = fs::absolute(argv[1]).string();
    const std::string self = fs::read_symlink("/proc/self/exe").string();

    std::vector<double> bare;
    std::vector<double> pressToSound;
    std::vector<double> shownToSound;
    int notFiredAtOnce = 0;
    int unheard = 0;
    {
        const PulseServer pulse(scratch / "pulse");
        setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
        SinkWatch sink(scratch / "parec.log", false);
        XWatch x;
        bare = bareFigures(x, sink, self.c_str(), presses);

        const Game game =
            startGame(binary, {"--verbose", "--trace", "trace.jsonl", "--record", "keys.script"},
                      scratch / "game", scratch / "game.err");
        const Window window = awaitWindow(x, "Kestrovane");
        usleep(3'000'000);
        enterRound1(x, window);
        const PlayPlaces places = playPlaces(x.placeOf(window));
        // Taps, each read by one frame or two; the
        // gun fires at the fifth frame that reads Space after a shot has gone,
        // so some taps fire in the first frame that reads them.
        std::mt19937 random(11);
        std::uniform_real_distribution<double> pause(250, 350);
        struct Press {
            double shown;
            double heard;
        };
        std::vector<Press> made;
        for (int i = 0, notInPlay = 0; i < presses * 8 && notInPlay < 5; ++i) {
            if (!awaitQuietPlay(x, places, pause(random), 3000)) {
                // The continue question after a lost game, then its "Ready!".
                ++notInPlay;
                for (KeySym key : {XK_y}) {
                    x.key(key, true);
                    usleep(60'000);
                    x.key(key, false);
                    usleep(500'000);
                }
                continue;
            }
            notInPlay = 0;
            x.key(XK_space, true);
            const Clock::time_point pressed = Clock::now();
            double shown = awaitDamage(x, places.strip, pressed, kTapMs);
            std::this_thread::sleep_until(pressed + std::chrono::microseconds(kTapMs * 1000));
            x.key(XK_space, false);
            if (shown < 0) {
                shown = awaitDamage(x, places.strip, pressed, 200);
            }
            made.push_back({shown, sink.soundAfter(pressed, 200)});
        }
        usleep(300'000);
        kill(game.pid, SIGTERM);
        waitpid(game.pid, nullptr, 0);

        const std::vector<bool> fired = firedAtOnce(scratch / "game" / "keys.script",
                                                    scratch / "game" / "trace.jsonl", made.size());
        for (size_t i = 0; i < made.size(); ++i) {
            if (!fired[i]) {
                ++notFiredAtOnce;
            } else if (made[i].heard < 0 || made[i].shown < 0) {
                ++unheard;
            } else {
                pressToSound.push_back(made[i].heard);
                shownToSound.push_back(made[i].heard - made[i].shown);
            }
        }
    }
    report("bare SDL program, press to its click at the sink", bare);
    report("game, press that fires at once to the shot at the sink", pressToSound);
    report("game, firing frame on screen (its retrace) to the shot at the sink", shownToSound);
    std::printf("(%d presses fired only later, %d unseen or unheard)\n", notFiredAtOnce, unheard);
    printGameReport(scratch / "game.err");
    fs::remove_all(scratch);
    return pressToSound.empty() ? 1 : 0;
}

// Writes the fuzzers' seed corpora, one directory for each fuzzer named as
// it is without "_fuzz": a few small valid inputs, and a few that break the
// rules the readers must survive.
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "support/picture_files.h"
#include "support/sound_files.h"

namespace {

namespace fs = std::filesystem;

using Inputs = std::vector<std::vector<uint8_t>>;

// Files are numbered from 1 by their place in the list, so a case put in the middle renames every
// seed after it.
void writeNumbered(const fs::path& directory, const std::string& stem, const Inputs& inputs) {
    for (size_t i = 0; i < inputs.size(); ++i) {
        gfxtest::writeFile((directory / (stem + std::to_string(i + 1))).string(), inputs[i]);
    }
}

// Dividing by 3 gives three neighbouring bytes the same level: bytes 0 to 2 are 0, bytes 3 to 5
// are 1, and so on, which makes each colour a grey.
gfxtest::Palette greyPalette() {
    gfxtest::Palette palette{};
    for (size_t i = 0; i < palette.size(); ++i) {
        palette[i] = static_cast<uint8_t>(i / 3);
    }
    return palette;
}

// The picture fuzzer takes its whole input as the file, so these seeds are plain picture files
// with no leading control bytes.
void writePictures(const fs::path& directory) {
    const gfxtest::Palette palette = greyPalette();
    std::vector<uint8_t> flat(64000, 7);
    std::vector<uint8_t> bands(64000);
    for (size_t i = 0; i < bands.size(); ++i) {
        // The integer division gives all 320 pixels of a row one value, and the next row 13 more:
        // row 15 is 195, the first above 191, and row 20 wraps from 260 to 4.
        bands[i] = static_cast<uint8_t>((i / 320) * 13 % 256);  // literals above 191 too
    }
    // Keeping the first third of a good file leaves a valid start whose data stops early.
    std::vector<uint8_t> truncated = gfxtest::wellFormedPicture(bands, palette);
    truncated.resize(truncated.size() / 3);
    gfxtest::writeFile((directory / "flat.afg").string(),
                       gfxtest::wellFormedPicture(flat, palette));
    gfxtest::writeFile((directory / "bands.afg").string(),
                       gfxtest::wellFormedPicture(bands, palette));
    gfxtest::writeFile((directory / "truncated.afg").string(), truncated);
}

// The order matters: writeSoundLoads takes the first entry as its good file.
Inputs soundFiles() {
    std::vector<int8_t> ramp, square;
    for (int i = 0; i < 32; ++i) {
        // Runs from -128 to 120 in steps of 8, so all 32 samples fit a signed byte.
        ramp.push_back(static_cast<int8_t>(i * 8 - 128));
        square.push_back(static_cast<int8_t>(i % 8 < 4 ? 100 : -100));
    }
    // The last file declares a length of 400 but carries only four samples, so a reader that
    // trusts the header would run past the data.
    return {soundtest::soundFileBytes({.samples = ramp}),
            soundtest::soundFileBytes({.samples = square}), soundtest::soundFileBytes({}),
            soundtest::soundFileBytes({.samples = {1, 2, 3, 4}, .declaredLength = 400})};
}

void writeSounds(const fs::path& directory) {
    writeNumbered(directory, "sound", soundFiles());
}

// Copies by the string's own length, so zero bytes inside the text are kept.
std::vector<uint8_t> bytesOf(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The sound loader's input: which file is odd and how, the files' length,
// then their content.
void writeSoundLoads(const fs::path& directory) {
    struct Load {
        // The low four bits pick the file and bits 4-5 say what stands there: 0x22 is file 2 with
        // kind 2, a directory. In 0x0F the kind is 0, a regular file, so no file differs from the
        // rest.
        uint8_t odd;
        // Goes out as three bytes and is taken modulo 70,001 by the fuzzer, so lengths up to
        // 70,000 arrive unchanged.
        uint32_t length;
        std::vector<uint8_t> content;
    };
    const std::vector<uint8_t> ramp = soundFiles()[0];
    // At its own length the content is neither cut nor padded, which keeps the good case good.
    const auto ownLength = static_cast<uint32_t>(ramp.size());
    const Load loads[] = {
        {0x0F, ownLength, ramp},  // every file good
        {0x11, ownLength, ramp},  // one missing
        {0x22, ownLength, ramp},  // a directory in one's place
        {0x33, ownLength, ramp},  // a FIFO in one's place
        {0x0F, 65535, ramp},      // the longest a block can be
        {0x0F, 65536, ramp},      // one byte too long
        {0x0F, 20, ramp},         // cut short inside the header
        {0x0F, 0, {}},            // empty
        {0x0F, 100, bytesOf("RIFF not a sound file")},
    };
    Inputs inputs;
    for (const Load& load : loads) {
        // Each cast keeps the low eight bits, least significant byte first: 65536 becomes 0, 0, 1.
        std::vector<uint8_t> input = {load.odd, static_cast<uint8_t>(load.length),
                                      static_cast<uint8_t>(load.length >> 8),
                                      static_cast<uint8_t>(load.length >> 16)};
        input.insert(input.end(), load.content.begin(), load.content.end());
        inputs.push_back(input);
    }
    writeNumbered(directory, "load", inputs);
}

// The score files' input: their kinds, the length of score.dat, then the
// content of score.dat and of name.dat.
void writeScores(const fs::path& directory) {
    struct Scores {
        // Bits 0-1 are the kind of score.dat and bits 2-3 that of name.dat, so 0x04 leaves the
        // score regular and the name missing.
        uint8_t kinds;
        std::string score;
        std::string name;
    };
    const Scores cases[] = {
        {0x00, "4375", "Ann"},
        {0x00, "  -12\n", "Jo Ann"},
        {0x00, "99999999999", "Bartholomew-the-great"},
        {0x00, "abc", "   "},
        {0x05, "", ""},      // both missing
        {0x0A, "", ""},      // both directories
        {0x0F, "", ""},      // both FIFOs
        {0x04, "0", "Kim"},  // name.dat missing
    };
    Inputs inputs;
    for (const Scores& c : cases) {
        // The score's length has a single byte, so a score text here must stay within 255
        // characters. The name needs no length, as it is whatever remains.
        std::vector<uint8_t> input = {c.kinds, static_cast<uint8_t>(c.score.size())};
        input.insert(input.end(), c.score.begin(), c.score.end());
        input.insert(input.end(), c.name.begin(), c.name.end());
        inputs.push_back(input);
    }
    writeNumbered(directory, "scores", inputs);
}

// The pending record's input: its kind and the stored score's, then its
// content.
void writePendingRecords(const fs::path& directory) {
    // Bits 0-1 are the kind of record.new; bits 2-3 index the fuzzer's stored scores. 0x08
    // therefore picks entry 2, 2147483647, and sets the lowest 32-bit score against the highest.
    const std::pair<uint8_t, std::string> cases[] = {
        {0x00, "10450\nKim Lee"},  // beats the stored 100
        {0x00, "100\nKim"},        // a tie keeps the stored record
        {0x04, "-4\n"},            // beats the stored -5, with no name
        {0x08, "-2147483648\nBartholomew-t"},
        {0x00, "99999999999\nKim"},
        {0x00, "7\nBartholomew-the-great"},
        {0x01, ""},  // missing
        {0x02, ""},  // a directory
        {0x03, ""},  // a FIFO
    };
    Inputs inputs;
    for (const auto& [kinds, text] : cases) {
        std::vector<uint8_t> input = {kinds};
        input.insert(input.end(), text.begin(), text.end());
        inputs.push_back(input);
    }
    writeNumbered(directory, "pending", inputs);
}

// For the fuzzers that read their whole input as text, so nothing is put before it.
void writeTexts(const fs::path& directory, const std::string& stem,
                const std::vector<std::string>& texts) {
    Inputs inputs;
    for (const std::string& text : texts) {
        inputs.push_back(bytesOf(text));
    }
    writeNumbered(directory, stem, inputs);
}

void writeScripts(const fs::path& directory) {
    // The case with escape and bell characters tests that an error message stays printable even
    // when the script's own words are not.
    writeTexts(directory, "script",
               {("# a whole game\nname Ann Lee\nwait Space\nwait N\nat 1500 down Left\n"
                 "at 1600 up Left\nat 2000 down 0x39\nwait Y\n"),
                "name\tBob\r\nwait\tEnter\r\n", "wait Q\n", "at 99999999999 down Y\n",
                "wait \x1b[2J\x07\n", "wait 0x-1\n"});
}

void writeSettings(const fs::path& directory) {
    constexpr char kZeroAndEscapes[] = "key_fire = B\0junk\n\x1b[2J = \x07\n";
    // The explicit size keeps the text after the embedded zero, where a plain C string would end,
    // and the minus one drops the literal's terminator. The other cases sit on or just past
    // limits: a dead zone of 95 is allowed, while volume 101, width 319 and three keys for one
    // action are not.
    writeTexts(directory, "settings",
               {"# mine\nkey_fire = Left Ctrl, Keypad 0\nkey_left=A\r\nvolume = 30\n"
                "sound = off\nwindow_size = 1280x960\nfullscreen = remembered\n",
                "key_pause = Keypad #\nkey_desert = #\nstick_dead_zone = 95\nkeep_running = on\n",
                "colour = red\nvolume\nvolume = 101\nkey_fire = A, B, C\nkey_left = A\n",
                std::string(kZeroAndEscapes, sizeof kZeroAndEscapes - 1),
                "window_size = 16384x16384\nwindow_size = 319x200\nwindow_size = 1x2x3\n"});
}

void writeWindowStates(const fs::path& directory) {
    // The third state lies on the edges of the accepted ranges, 1048576 being 1 << 20, and has no
    // final newline; the fourth has an x far outside them.
    writeTexts(
        directory, "state",
        {"100 200 1280 960 windowed 30 on\n", "-40 1100 640 480 fullscreen 0 off\n",
         "-1048576 1048576 16384 16384 windowed 100 on", "-2147483648 0 640 480 windowed 1 on",
         "10 20 640 480 windowed\n", " 1\t2\r\n3 4 windowed 5 off extra\n"});
}

// Arguments, each ended by a zero byte.
void writeCommandLines(const fs::path& directory) {
    // The program's name is left out because the fuzzer puts it in front itself.
    const std::vector<std::string> lines[] = {
        {"--headless", "--script", "game.script", "--shots", "shots", "--console", "console.txt",
         "--audio", "audio.wav", "--start-time", "12:34:56.78", "--no-sound"},
        {"--no-sound"},
        {"--help"},
        {"--headless"},
        {"--headless", "--autopilot", "--trace", "trace.txt"},
        {"-h", "--headless", "-h"},  // help stops before the run needs its script
        {"--script", "game.script"},
        {"--headless", "--script", "s", "--start-time", "24:00:00.00"},
        {"--bogus"},
    };
    Inputs inputs;
    for (const std::vector<std::string>& words : lines) {
        std::vector<uint8_t> input;
        for (const std::string& word : words) {
            input.insert(input.end(), word.begin(), word.end());
            // The zero follows the last word too, and it is what would let an empty argument count
            // as a word.
            input.push_back(0);
        }
        inputs.push_back(input);
    }
    writeNumbered(directory, "line", inputs);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_seeds DIRECTORY\n";
        return 2;
    }
    const fs::path root = argv[1];
    // The names become directories under the root, and a new fuzzer gets its seeds by a row here.
    const struct {
        const char* fuzzer;
        void (*write)(const fs::path&);
    } corpora[] = {
        {"picture_decoder", writePictures},      {"sound_kit", writeSounds},
        {"sound_files", writeSoundLoads},        {"score_files", writeScores},
        {"pending_record", writePendingRecords}, {"script_parser", writeScripts},
        {"command_line", writeCommandLines},     {"settings", writeSettings},
        {"window_state", writeWindowStates},
    };
    for (const auto& corpus : corpora) {
        // Has to come before the writer, which only puts files into the directory. It also makes a
        // missing root, and an existing directory is no error.
        fs::create_directories(root / corpus.fuzzer);
        corpus.write(root / corpus.fuzzer);
    }
    return 0;
}

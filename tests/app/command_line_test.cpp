/*
 * Pins down how arguments become a CommandLine or a refusal, and how the help text mirrors the
 * option table. Most tests go through parse(), which builds an argv and picks the desktop or page
 * rules; makePathsAbsolute, parseTimeOfDay and the help functions are called directly. Refusals
 * and help rows are compared as exact text, so changing the wording of a message or the name of an
 * option means changing the expectations here too. The tests share no state: each has its own
 * error string and results.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace app {
namespace {

// The arguments come by value, so putting the program name in front, where argv has it, stays
// local to this call. The pointer array is gone on return, so a result must not refer to it; the
// texts are literals or belong to the calling test.
std::optional<CommandLine> parse(std::vector<const char*> args, std::string& error,
                                 Program program = Program::Desktop) {
    args.insert(args.begin(), "kestrovane");
    return parseCommandLine(static_cast<int>(args.size()), args.data(), error, program);
}

TEST(CommandLine, TakesEveryOptionWithItsValue) {
    std::string error;
    // It takes two command lines to cover the options, because --headless refuses --keep-running,
    // --verbose, --record and --config.
    auto line = parse({"--headless", "--script", "s.txt", "--shots", "dir", "--console", "c.txt",
                       "--audio", "a.wav", "--start-time", "23:59:58.99", "--no-sound"},
                      error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->headless);
    EXPECT_FALSE(line->sound);
    EXPECT_EQ(line->scriptFile, "s.txt");
    EXPECT_EQ(line->shotsDirectory, "dir");
    EXPECT_EQ(line->consoleFile, "c.txt");
    EXPECT_EQ(line->audioFile, "a.wav");
    ASSERT_TRUE(line->startTime);
    EXPECT_EQ(line->startTime->hundredths, 99);

    line = parse({"--keep-running", "--verbose", "--record", "r.script", "--start-time",
                  "08:00:00.00", "--data", "pictures", "--config", "k.conf"},
                 error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->keepRunning);
    EXPECT_TRUE(line->verbose);
    EXPECT_EQ(line->recordFile, "r.script");
    EXPECT_EQ(line->dataDirectory, "pictures");
    EXPECT_EQ(line->configFile, "k.conf");
    // A result starts from the defaults: the first line's --headless must not carry over into the
    // second.
    EXPECT_FALSE(line->headless);
}

// The game moves to its game directory before it opens any of them, so a
// path given relative to where the player stood is named from the root.
TEST(CommandLine, FilesNamedRelativelyMeanWhereThePlayerRanTheCommand) {
    std::string error;
    auto line =
        parse({"--trace", "t.jsonl", "--record", "../r.script", "--data", "pictures"}, error);
    ASSERT_TRUE(line) << error;
    // Set by hand after parsing, because --record and --replay are refused together on one command
    // line.
    line->replayFile = "/already/absolute";
    makePathsAbsolute(*line);
    const std::filesystem::path here = std::filesystem::current_path();
    EXPECT_EQ(line->traceFile, (here / "t.jsonl").string());
    // The path is joined to the current directory as it stands: the ".." is kept, so a version
    // that tidied it away would fail this comparison.
    EXPECT_EQ(line->recordFile, (here / "../r.script").string());
    EXPECT_EQ(line->dataDirectory, (here / "pictures").string());
    EXPECT_EQ(line->replayFile, "/already/absolute");
    EXPECT_EQ(line->scriptFile, "") << "a file not given stays not given";
}

TEST(CommandLine, RefusesWithOneLineNamingTheFault) {
    struct Case {
        std::vector<const char*> args;
        std::string error;
    };
    // The rows cover unknown options, missing or empty values, and options that don't go together.
    // The last row holds an escape byte, a delete byte and an apostrophe: they come back as \x1B,
    // \x7F and \x27, while the printable "[2J" between them stays, so the message can't drive the
    // terminal or close its own quotes early.
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"--headless", "--script"}, "--script needs FILE"},
        {{"--headless", "--script", "s", "--start-time"}, "--start-time needs HH:MM:SS.hh"},
        {{"--headless", "--script", "s", "--start-time", "24:00:00.00"},
         "--start-time wants HH:MM:SS.hh, not '24:00:00.00'"},
        {{"--shots", "d"}, "--script, --shots, --console and --audio need --headless"},
        {{"--headless"}, "--headless needs --script FILE or --autopilot"},
        {{"--headless", "--script", "s", "--replay", "r"},
         "--keep-running, --verbose, --record, --replay and --config are for the window, not "
         "--headless"},
        {{"--headless", "--autopilot", "--verbose"},
         "--keep-running, --verbose, --record, --replay and --config are for the window, not "
         "--headless"},
        {{"--headless", "--autopilot", "--config", "k.conf"},
         "--keep-running, --verbose, --record, --replay and --config are for the window, not "
         "--headless"},
        {{"--record", "r", "--autopilot"},
         "--record writes down the player's input, so not with --replay or --autopilot"},
        {{"--record"}, "--record needs FILE"},
        {{"--trace", ""}, "--trace needs FILE, not an empty name"},
        {{"--headless", "--autopilot", "--shots", ""}, "--shots needs DIR, not an empty name"},
        {{"--\x1b[2J\x7f'"}, "unknown option '--\\x1B[2J\\x7F\\x27'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.args, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(CommandLine, AnUnknownOptionIsQuotedShort) {
    const std::string longOption = "--" + std::string(100000, 'x');
    std::string error;
    EXPECT_FALSE(parse({longOption.c_str()}, error));
    // Of the 100,002 characters given, the first 80 are quoted, the two dashes and 78 x's, and
    // then "..." marks the cut.
    EXPECT_EQ(error, "unknown option '--" + std::string(78, 'x') + "...'");
}

TEST(CommandLine, AStartTimeIsTwoDigitsEachWithOptionalHundredths) {
    struct Case {
        const char* text;
        bool taken;
        machine::TimeOfDay time;
    };
    // Blanks and signs in place of digits are refused, though a lenient number reader would take
    // them. A single hundredths digit is refused too, so "01:02:03.4" is read neither as 4 nor as
    // 40 hundredths. Leaving the hundredths out altogether gives 0.
    for (const Case& c : {
             Case{"23:59:59.99", true, {23, 59, 59, 99}},
             Case{"08:07:06", true, {8, 7, 6, 0}},
             Case{"00:00:00.00", true, {0, 0, 0, 0}},
             Case{" 1: 2: 3. 4", false, {}},
             Case{"+1:+2:+3.+4", false, {}},
             Case{"1:02:03.04", false, {}},
             Case{"01:02:03.4", false, {}},
             Case{"01:02:03.", false, {}},
             Case{"01:02:03.04x", false, {}},
             Case{"24:00:00", false, {}},
             Case{"23:60:00", false, {}},
             Case{"23:00:60", false, {}},
             Case{"01-02-03", false, {}},
             Case{"", false, {}},
         }) {
        const auto time = parseTimeOfDay(c.text);
        ASSERT_EQ(time.has_value(), c.taken) << "'" << c.text << "'";
        // Refused rows carry an empty time that is not compared.
        if (time) {
            EXPECT_EQ(time->hours, c.time.hours) << c.text;
            EXPECT_EQ(time->minutes, c.time.minutes) << c.text;
            EXPECT_EQ(time->seconds, c.time.seconds) << c.text;
            EXPECT_EQ(time->hundredths, c.time.hundredths) << c.text;
        }
    }
}

TEST(CommandLine, HelpAndVersionStandAlone) {
    std::string error;
    auto line = parse({"--help", "--fast"}, error);
    EXPECT_FALSE(line) << "an unknown option is named even beside --help";
    line = parse({"-h"}, error);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->help);
    // --shots without --headless is refused on its own, but --version beside it lifts that rule.
    line = parse({"--version", "--shots", "d"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->version);
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with".
    EXPECT_EQ(versionText().rfind("kestrovane ", 0), 0u);
}

TEST(CommandLine, HelpHasOneLineForEveryOption) {
    const std::string help = helpText();
    EXPECT_EQ(help.rfind(kUsage, 0), 0u);
    const std::string list = "\noptions:\n";
    const size_t listed = help.find(list);
    ASSERT_NE(listed, std::string::npos) << help;
    std::vector<std::string> lines;
    // Cuts everything after the heading into lines, so any text placed below the option list would
    // count as extra options and fail the size check.
    for (size_t at = listed + list.size(); at < help.size();) {
        const size_t end = help.find('\n', at);
        // This must stop the test: npos + 1 wraps to 0, and the loop would start again from the
        // top of the help without end.
        ASSERT_NE(end, std::string::npos) << "the last line has no end";
        lines.push_back(help.substr(at, end - at));
        at = end + 1;
    }
    const std::span<const Option> options = commandLineOptions();
    // Also guards the loop below, which uses one index for both lists.
    ASSERT_EQ(lines.size(), options.size()) << help;
    for (size_t i = 0; i < options.size(); ++i) {
        // A null value marks an option that takes none. The closing blank makes the name and value
        // match whole, so a row for a longer name with the same beginning does not pass.
        const std::string named =
            std::string("  ") + options[i].name +
            (options[i].value != nullptr ? std::string(" ") + options[i].value : "") + " ";
        EXPECT_EQ(lines[i].rfind(named, 0), 0u) << lines[i];
        EXPECT_NE(lines[i].find(options[i].help), std::string::npos) << lines[i];
    }
}

// The page takes the options that make sense there; the window's, the
// recorder, the data directory and the settings file are refused by name,
// and its help lists only what it takes.
TEST(CommandLine, ThePageTakesOnlyItsOwnOptions) {
    std::string error;
    const char* const pageOptions[] = {"--no-sound",     "--headless",
                                       "--script FILE",  "--shots DIR",
                                       "--console FILE", "--audio FILE.wav",
                                       "--trace FILE",   "--autopilot",
                                       "--replay FILE",  "--start-time HH:MM:SS.hh",
                                       "--help",         "--version"};
    const std::string help = helpText(Program::Page);
    for (const char* option : pageOptions) {
        EXPECT_NE(help.find(std::string("\n  ") + option + " "), std::string::npos) << option;
    }
    EXPECT_EQ(help.rfind(usage(Program::Page), 0), 0u);
    for (const char* option : {"--keep-running", "--verbose", "--record", "--config", "--data"}) {
        // The "x" serves as a value for the options that need one. --keep-running and --verbose
        // take none, yet the same refusal is expected, so the option must be turned down before
        // the "x" is looked at.
        EXPECT_FALSE(parse({option, "x"}, error, Program::Page)) << option;
        EXPECT_EQ(error, std::string(option) + " is not available in the page");
        EXPECT_EQ(help.find(option), std::string::npos) << option;
        EXPECT_EQ(std::string(usage(Program::Page)).find(option), std::string::npos) << option;
    }
    EXPECT_TRUE(parse({"--headless", "--autopilot", "--no-sound", "--trace", "t", "--console", "c",
                       "--shots", "s", "--audio", "a.wav", "--start-time", "12:00:00"},
                      error, Program::Page))
        << error;
    // In the page, too, a replay is accepted without --headless.
    EXPECT_TRUE(parse({"--replay", "game.script", "--no-sound"}, error, Program::Page)) << error;
}

}  // namespace
}  // namespace app

// The game in a web page: the page's script has put the player's files in
// the game directory and made it the current one, and hands over the
// command line from the page's address.
#include <sys/stat.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include "app/command_line.h"
#include "app/failure_report.h"
#include "app/run_game.h"
#include "host/web/page.h"
#include "host/web/page_relay.h"
#include "host/web/web_host.h"
#include "machine/dos_files.h"
#include "shell/game_files.h"

namespace {

// The site's own data, packed beside the program, is read where it is: no
// copy of it is kept, so none can go stale.
constexpr char kDataDirectory[] = "/data";
// What the run writes for the visitor, never saved with the player's files.
constexpr char kOutputDirectory[] = "/output/";

// No name of another directory: one from the root, or one that climbs out.
bool plainRelative(const std::string& path) {
    if (path.empty() || path[0] == '/') {
        return false;
    }
    for (size_t from = 0; from <= path.size();) {
        const size_t to = std::min(path.find('/', from), path.size());
        if (path.compare(from, to - from, "..") == 0 && to - from == 2) {
            return false;
        }
        from = to + 1;
    }
    return true;
}

// The output options' files go into the output directory; false, with
// `error` set, for a name that would reach out of it.
bool putOutputsApart(app::CommandLine& line, std::string& error) {
    const std::pair<const char*, std::string*> outputs[] = {{"--trace", &line.traceFile},
                                                            {"--console", &line.consoleFile},
                                                            {"--audio", &line.audioFile},
                                                            {"--shots", &line.shotsDirectory}};
    for (const auto& [option, path] : outputs) {
        if (path->empty()) {
            continue;
        }
        if (!plainRelative(*path)) {
            error = std::string(option) + " names a file of the run's own, not '" + *path + "'";
            return false;
        }
        *path = kOutputDirectory + *path;
    }
    return true;
}

int runInPage(const app::CommandLine& line) {
    std::optional<host::PageRelay> relay;
    // A headless run plays on the player's files as they are, and keeps
    // nothing it does to them.
    host::page::savesPlayerFiles(!line.headless);
    if (line.headless) {
        return app::runHeadless(
            line, [&relay](machine::Host& host) -> machine::Host& { return relay.emplace(host); });
    }
    host::WebOptions options;
    options.sound = line.sound;
    options.keepRunning = line.keepRunning;
    if (!line.replayFile.empty()) {
        options.replay = app::readScript(line.replayFile);
        if (!options.replay) {
            return 2;
        }
    }
    const machine::TimeOfDay start = app::realTimeStart(line);
    bool written = true;
    int status = 0;
    {
        auto host = host::makeWebHost(options);
        relay.emplace(*host);
        status = app::runWatched(*relay, line, start, written);
    }
    return status == 0 && !written ? app::kOutputFailed : status;
}

int runCommandLine(int argc, char** argv) {
    int status = 0;
    auto line = app::readCommandLine(argc, argv, status, app::Program::Page);
    if (!line) {
        return status;
    }
    if (std::string error; !putOutputsApart(*line, error)) {
        std::cerr << "kestrovane: " << error << "\n" << app::usage(app::Program::Page);
        return 2;
    }
    machine::readDataFilesFrom(kDataDirectory, shell::gameDataFileNames());
    // A record that a closed tab cut short is made whole like one a kill cut.
    return app::gameFilesReady() ? runInPage(*line) : 2;
}

}  // namespace

int main(int argc, char** argv) {
    // The files the game writes are readable again: the page's file system
    // starts with a mask that takes every permission away.
    ::umask(022);
    const int status = app::reportingFailures([&] { return runCommandLine(argc, argv); });
    std::cout.flush();
    std::cerr.flush();
    host::page::ended(status);
    return status;
}

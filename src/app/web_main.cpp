// The game in a web page: the page's script has put the game directory in
// place and made it the current one, and hands over the command line from
// the page's address.
#include <sys/stat.h>

#include <iostream>
#include <optional>

#include "app/command_line.h"
#include "app/failure_report.h"
#include "app/run_game.h"
#include "host/web/page.h"
#include "host/web/page_relay.h"
#include "host/web/web_host.h"

namespace {

// A recording would stay in the browser's storage, out of the player's reach.
std::optional<std::string> notInThePage(const app::CommandLine& line) {
    if (!line.recordFile.empty()) {
        return "--record is not available in the page";
    }
    return std::nullopt;
}

int runInPage(const app::CommandLine& line) {
    std::optional<host::PageRelay> relay;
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
    auto line = app::readCommandLine(argc, argv, status);
    if (!line) {
        return status;
    }
    if (auto unavailable = notInThePage(*line)) {
        std::cerr << "kestrovane: " << *unavailable << "\n" << app::kUsage;
        return 2;
    }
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

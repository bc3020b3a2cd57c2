// How long the headless program takes from its exec to the end of a run
// that does next to nothing after main (`--version`): the cost of loading
// it and its libraries, against a program linked only with the C++ library.
// The two run by turns; medians.
//
//   start_bench KESTROVANE BARE_MAIN [--runs N]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sample_stats.h"

extern char** environ;

namespace {

double runMs(const char* program, const char* argument) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program, &actions, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "start_bench: cannot run %s\n", program);
        std::exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "start_bench: %s failed\n", program);
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: start_bench KESTROVANE BARE_MAIN [--runs N]\n");
        return 2;
    }
    int runs = 200;
    if (argc > 4 && std::strcmp(argv[3], "--runs") == 0) {
        runs = std::max(1, std::atoi(argv[4]));
    }
    std::vector<double> game;
    std::vector<double> bare;
    for (int i = 0; i < runs; ++i) {
        game.push_back(runMs(argv[1], "--version"));
        bare.push_back(runMs(argv[2], nullptr));
    }
    const double gameMs = median(game);
    const double bareMs = median(bare);
    std::printf("exec to the end of kestrovane --version: %.2f ms (median of %d)\n", gameMs, runs);
    std::printf("the same for a program of the C++ library alone: %.2f ms\n", bareMs);
    std::printf("ratio: %.2f\n", gameMs / bareMs);
    return 0;
}

// What some cases need of the platform and WebAssembly under node does not
// have: there they are skipped, saying why.
#pragma once

#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
// The program's standard error goes straight to node's console, past the
// descriptor that GoogleTest captures.
#define SKIP_WITHOUT_STDERR_CAPTURE() \
    GTEST_SKIP() << "standard error cannot be captured in WebAssembly"
// FIFOs, file size limits and child processes.
#define SKIP_WITHOUT_POSIX_PROCESSES() \
    GTEST_SKIP() << "WebAssembly has no FIFOs, file size limits or child processes"
// Its file system grants every lock: a page runs one game.
#define SKIP_WITHOUT_FILE_LOCKS() GTEST_SKIP() << "WebAssembly's file system has no locks"
#else
#define SKIP_WITHOUT_STDERR_CAPTURE() static_cast<void>(0)
#define SKIP_WITHOUT_POSIX_PROCESSES() static_cast<void>(0)
#define SKIP_WITHOUT_FILE_LOCKS() static_cast<void>(0)
#endif

// However a program fails, it ends in order and says so.
#pragma once

#include <functional>

namespace app {

constexpr int kFailed = 1;

// The status `program` returns. An exception that escapes it is said in one
// line on the error stream, once on its way out everything the program had
// taken has been given back (the terminal's modes, the window), and the
// status is kFailed.
int reportingFailures(const std::function<int()>& program);

}  // namespace app

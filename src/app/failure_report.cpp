#include "app/failure_report.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

namespace app {

namespace {

// A message that names a file may hold any byte: none of them may break the
// line or reach the terminal as a control code.
std::string oneLine(const char* text) {
    std::string line;
    for (const char* c = text; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte == 0x7F) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            line += escape;
        } else {
            line += *c;
        }
    }
    return line;
}

}  // namespace

int reportingFailures(const std::function<int()>& program) {
    try {
        return program();
    } catch (const std::exception& failure) {
        std::cerr << "kestrovane: " << oneLine(failure.what()) << "\n";
    } catch (...) {
        std::cerr << "kestrovane: failed for a reason it cannot name\n";
    }
    return kFailed;
}

}  // namespace app

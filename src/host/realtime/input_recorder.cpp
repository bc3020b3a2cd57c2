#include "host/realtime/input_recorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "host/headless/input_script.h"
#include "machine/code_page_437.h"
#include "machine/machine.h"

namespace host {

namespace {

constexpr char kReadyStep[] = "readyMessage";

}  // namespace

InputRecorder::InputRecorder(const std::string& path, machine::TimeOfDay start)
    : path_(path), file_(std::fopen(path.c_str(), "w")) {
    char line[120];
    std::snprintf(line, sizeof line,
                  "# Recorded by kestrovane --record from %02u:%02u:%02u.%02u; play it again with"
                  " --headless --script or --replay.",
                  start.hours, start.minutes, start.seconds, start.hundredths);
    writeLine(line);
}

InputRecorder::~InputRecorder() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

// The player hears of it when it happens, once; the game goes on.
void InputRecorder::reportFailure() {
    if (!failed_) {
        failed_ = true;
        std::cerr << "kestrovane: cannot write " << path_ << " (" << std::strerror(errno)
                  << "); the game goes on unrecorded\n";
    }
}

void InputRecorder::writeLine(const std::string& line) {
    if (file_ == nullptr || failed_) {
        return;
    }
    // Line by line, so that a run that is stopped still leaves its input.
    if (std::fputs((line + "\n").c_str(), file_) < 0 || std::fflush(file_) != 0) {
        reportFailure();
    }
}

void InputRecorder::nameCharacter(int c) {
    if (nameDone_) {
        return;
    }
    if (c < 0 || c == '\n') {
        nameDone_ = true;
        writeLine("name " + machine::utf8FromCodePage437(name_));
        return;
    }
    name_.push_back(static_cast<char>(c));
}

// A key the window queues at clock T comes after everything at T, which the
// game has already seen: the script puts it one timer count later, rounded up
// to the microsecond, so that its replay also comes after those events and
// before any later one (a whole millisecond could carry it past a retrace).
std::string InputRecorder::when(uint64_t now) const {
    if (playing_) {
        return "frame " + std::to_string(keysFrame_);
    }
    const uint64_t microseconds = ((now + 1) * 1000000 + machine::kPitHz - 1) / machine::kPitHz;
    char moment[32];
    if (microseconds % 1000 == 0) {
        std::snprintf(moment, sizeof moment, "at %llu",
                      static_cast<unsigned long long>(microseconds / 1000));
    } else {
        std::snprintf(moment, sizeof moment, "at %llu.%03llu",
                      static_cast<unsigned long long>(microseconds / 1000),
                      static_cast<unsigned long long>(microseconds % 1000));
    }
    return moment;
}

void InputRecorder::keyBytes(const std::vector<uint8_t>& bytes, uint64_t now) {
    if (bytes.empty()) {
        return;
    }
    if (const auto named = scriptKeyEventOf(bytes)) {
        writeLine(when(now) + (named->down ? " down " : " up ") + named->name);
        return;
    }
    // A key the script has no name for goes byte by byte.
    for (uint8_t byte : bytes) {
        char raw[8];
        std::snprintf(raw, sizeof raw, "0x%02X", byte);
        writeLine(when(now) + " down " + raw);
    }
}

// Once a frame has read its keys, anything later belongs to the next: the
// blocking work of a death step (a background read, "Ready!") included.
void InputRecorder::frameKeysRead(uint32_t frame) {
    playing_ = true;
    keysFrame_ = frame + 1;
}

void InputRecorder::frameUpdated(uint32_t frame) {
    frameKeysRead(frame);
}

// "Ready!" keeps the keys with the frame to come; every other blocking step
// takes them at their moment.
void InputRecorder::stepBegun(const char* name) {
    playing_ = std::strcmp(name, kReadyStep) == 0;
}

bool InputRecorder::finish() {
    if (file_ == nullptr) {
        return false;
    }
    if (std::fclose(file_) != 0) {
        reportFailure();
    }
    file_ = nullptr;
    return !failed_;
}

}  // namespace host

// The USB HID usages of the keys the hosts name themselves.
#pragma once

#include <cstdint>

namespace host {

constexpr uint16_t kUsageA = 4;
constexpr uint16_t kUsageN = 17;
constexpr uint16_t kUsageY = 28;
constexpr uint16_t kUsageEscape = 41;
constexpr uint16_t kUsageTab = 43;
constexpr uint16_t kUsageSpace = 44;
constexpr uint16_t kUsageRight = 79;
constexpr uint16_t kUsageLeft = 80;
constexpr uint16_t kUsageDown = 81;
constexpr uint16_t kUsageUp = 82;

}  // namespace host

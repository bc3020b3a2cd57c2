/*
 * Splits the system clock's current time into local hour, minute, second and hundredths.
 */
#include "host/common/local_time.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace host {

machine::TimeOfDay localTimeOfDay() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // to_time_t may round instead of truncating, which would make this difference negative; the
    // clamp below turns that into 0. At 987 ms the integer division gives 98.
    const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
    const auto hundredths =
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10;
    // A leap second is shown as the last second of its minute.
    return {static_cast<uint8_t>(local.tm_hour), static_cast<uint8_t>(local.tm_min),
            static_cast<uint8_t>(std::min(local.tm_sec, 59)),
            static_cast<uint8_t>(std::clamp<long long>(hundredths, 0, 99))};
}

}  // namespace host

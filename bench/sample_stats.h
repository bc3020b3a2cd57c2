// The order statistics the benchmarks report: on a shared machine a median
// says more than a mean.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// The value below which the share `p` (0 to 1) of the samples lie.
inline double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(p * values.size()));
    return values[at];
}

inline double median(std::vector<double> values) {
    return percentile(std::move(values), 0.5);
}

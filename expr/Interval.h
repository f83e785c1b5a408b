// An interval of doubles, and the outward rounding its bounds take: what interval arithmetic
// over the language's operations and functions is made of.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>

struct Interval {
    double low, high;
};

// Each bound moved outward by ulps units in the last place.
inline Interval widened(double low, double high, int ulps)
{
    for (int i = 0; i < ulps; ++i) {
        low = std::nextafter(low, -INFINITY);
        high = std::nextafter(high, INFINITY);
    }
    return {low, high};
}

inline bool valid(const Interval& a)
{
    return !std::isnan(a.low) && !std::isnan(a.high) && a.low <= a.high;
}

inline bool contains(const Interval& a, double value)
{
    return a.low <= value && value <= a.high;
}

inline Interval hull(std::initializer_list<double> values, int ulps)
{
    const auto [low, high] = std::minmax(values);
    return widened(low, high, ulps);
}

#include "IntervalFunctions.h"

#include "CheckedMath.h"

namespace {

// Whether the interval reaches a point of the form offset + k * period, allowing for the
// rounding of the period's multiples.
bool reachesPhase(const Interval& a, double offset, double period)
{
    const double k = std::ceil((a.low - offset) / period - 1e-9);
    return offset + k * period <= a.high + 1e-9 * (1.0 + std::fabs(a.high));
}

constexpr double kTwoPi = 2.0 * pi;

std::optional<Interval> cosine(const Interval& a, double shift)
{
    // cos(x + shift): maxima at -shift + 2k pi, minima at -shift + pi + 2k pi.
    if (!(std::fabs(a.low) < trigonometricLimit && std::fabs(a.high) < trigonometricLimit))
        return std::nullopt;
    if (a.high - a.low >= kTwoPi)
        return Interval{-1.0, 1.0};
    const double f = shift == 0.0 ? std::cos(a.low) : std::sin(a.low);
    const double g = shift == 0.0 ? std::cos(a.high) : std::sin(a.high);
    Interval r = hull({f, g}, 2);
    if (reachesPhase(a, -shift, kTwoPi))
        r.high = 1.0;
    if (reachesPhase(a, pi - shift, kTwoPi))
        r.low = -1.0;
    r.low = std::max(r.low, -1.0);
    r.high = std::min(r.high, 1.0);
    return r;
}

}  // namespace

std::optional<Interval> cosBounds(const Interval& a)
{
    return cosine(a, 0.0);
}

std::optional<Interval> sinBounds(const Interval& a)
{
    return cosine(a, -pi / 2.0);  // sin x = cos(x - pi/2): maxima at pi/2 + 2k pi
}

std::optional<Interval> tgBounds(const Interval& a)
{
    if (!(std::fabs(a.low) < trigonometricLimit && std::fabs(a.high) < trigonometricLimit) || a.high - a.low >= pi ||
        reachesPhase(a, pi / 2.0, pi))
        return std::nullopt;
    return widened(std::tan(a.low), std::tan(a.high), 2);
}

std::optional<Interval> arctgBounds(const Interval& a)
{
    return widened(std::atan(a.low), std::atan(a.high), 2);
}

std::optional<Interval> arcsinBounds(const Interval& a)
{
    if (a.low < -1.0 || a.high > 1.0)
        return std::nullopt;
    return widened(std::asin(a.low), std::asin(a.high), 2);
}

std::optional<Interval> arccosBounds(const Interval& a)
{
    if (a.low < -1.0 || a.high > 1.0)
        return std::nullopt;
    return widened(std::acos(a.high), std::acos(a.low), 2);
}

std::optional<Interval> lnBounds(const Interval& a)
{
    if (!(a.low > 0.0) || a.high == HUGE_VAL)
        return std::nullopt;
    return widened(std::log(a.low), std::log(a.high), 2);
}

std::optional<Interval> expBounds(const Interval& a)
{
    if (!(a.low > -708.39599609375 && a.high < 709.7822265625))
        return std::nullopt;
    Interval r = widened(std::exp(a.low), std::exp(a.high), 2);
    r.low = std::max(r.low, 0.0);
    return r;
}

std::optional<Interval> sqrtBounds(const Interval& a)
{
    if (a.low < 0.0)
        return std::nullopt;
    Interval r = widened(std::sqrt(a.low), std::sqrt(a.high), 1);
    r.low = std::max(r.low, 0.0);
    return r;
}

/*
 * Bounds the value of an expression in x, y and z over a whole box. The constructor flattens the
 * tree into postfix code, and over runs that code on a stack of intervals, one per pending
 * operand. Each operation gives an interval rounded outward, or nothing when it could fail
 * somewhere in its operands or has no bound here; one such step ends the whole evaluation without
 * a result. Operands are treated as independent, so the bounds may be wider than the true range:
 * x-x over [0, 1] gives about [-1, 1].
 */
#include "IntervalEvaluation.h"

#include "BuiltInFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// One byte holds three sorts of opcode: the operators' node kinds, then the functions as
// kFirstFunction plus their index in the built-in table, and kPush for leaves.
constexpr std::uint8_t kFirstFunction = fonction::CALL + 1;
constexpr std::uint8_t kPush = 255;

// Each bound moved outward by ulps units in the last place.
Interval widened(double low, double high, int ulps)
{
    // Makes up for the rounding of the computed bounds. A NaN stays NaN and is caught later by
    // valid.
    for (int i = 0; i < ulps; ++i) {
        low = std::nextafter(low, -INFINITY);
        high = std::nextafter(high, INFINITY);
    }
    return {low, high};
}

bool valid(const Interval& a)
{
    return !std::isnan(a.low) && !std::isnan(a.high) && a.low <= a.high;
}

bool contains(const Interval& a, double value)
{
    return a.low <= value && value <= a.high;
}

Interval hull(std::initializer_list<double> values, int ulps)
{
    const auto [low, high] = std::minmax(values);
    return widened(low, high, ulps);
}

// Whether the interval reaches a point of the form offset + k * period, allowing for the
// rounding of the period's multiples.
bool reachesPhase(const Interval& a, double offset, double period)
{
    // k is the first multiple at or after the low bound. For [1, 2], offset pi/2 and period pi it
    // is 0, and the point 1.5708 lies below 2, so the phase is reached. The 1e-9 slack leans
    // towards yes, which costs a wider or refused result but does not lose an extremum.
    const double k = std::ceil((a.low - offset) / period - 1e-9);
    return offset + k * period <= a.high + 1e-9 * (1.0 + std::fabs(a.high));
}

constexpr double kTwoPi = 2.0 * pi;

// shift is either 0 for the cosine or -pi/2 for the sine; the end values are taken straight from
// cos or sin. Over [3, 4] the cosine's ends are -0.99 and -0.65, and since pi lies between them
// the low bound becomes -1.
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
    // The widening may have passed 1 by a rounding, and an enclosing arcsin or arccos would then
    // refuse the interval.
    r.low = std::max(r.low, -1.0);
    r.high = std::min(r.high, 1.0);
    return r;
}

// Each branch refuses an argument that reaches outside the function's domain. A name that matches
// no branch is bounded as a square root, so a new built-in function needs its own branch before
// the end.
std::optional<Interval> function(int index, const Interval& a)
{
    const std::string_view name = builtInFunctions[index].name;
    if (name == "cos")
        return cosine(a, 0.0);
    if (name == "sin")
        return cosine(a, -pi / 2.0);  // sin x = cos(x - pi/2): maxima at pi/2 + 2k pi
    // Between two poles the tangent only rises, so its ends are the bounds; an interval that may
    // touch a pole is refused.
    if (name == "tg") {
        if (!(std::fabs(a.low) < trigonometricLimit && std::fabs(a.high) < trigonometricLimit) ||
            a.high - a.low >= pi || reachesPhase(a, pi / 2.0, pi))
            return std::nullopt;
        return widened(std::tan(a.low), std::tan(a.high), 2);
    }
    if (name == "arctg")
        return widened(std::atan(a.low), std::atan(a.high), 2);
    if (name == "arcsin") {
        if (a.low < -1.0 || a.high > 1.0)
            return std::nullopt;
        return widened(std::asin(a.low), std::asin(a.high), 2);
    }
    if (name == "arccos") {
        if (a.low < -1.0 || a.high > 1.0)
            return std::nullopt;
        // The arc cosine falls, so the high end gives the low bound: [0, 1] becomes about [0,
        // 1.5708].
        return widened(std::acos(a.high), std::acos(a.low), 2);
    }
    if (name == "ln") {
        if (!(a.low > 0.0) || a.high == HUGE_VAL)
            return std::nullopt;
        return widened(std::log(a.low), std::log(a.high), 2);
    }
    if (name == "exp") {
        if (!(a.low > -708.39599609375 && a.high < 709.7822265625))
            return std::nullopt;
        Interval r = widened(std::exp(a.low), std::exp(a.high), 2);
        r.low = std::max(r.low, 0.0);
        return r;
    }
    // sqrt
    if (a.low < 0.0)
        return std::nullopt;
    Interval r = widened(std::sqrt(a.low), std::sqrt(a.high), 1);
    // Widening sqrt(0) goes just below 0, which an enclosing square root would refuse.
    r.low = std::max(r.low, 0.0);
    return r;
}

// The exponent must be a single point. A literal 2 is one, but a sum node 1+1 has been widened by
// then and is refused.
std::optional<Interval> power(const Interval& a, const Interval& b)
{
    // Only a constant exponent: a whole positive one (the language's repeated products), or any
    // other with a positive base.
    if (b.low != b.high || !std::isfinite(b.low) || !std::isfinite(a.low) || !std::isfinite(a.high))
        return std::nullopt;
    const double y = b.low;
    if (y == 0.0) {
        if (contains(a, 0.0))
            return std::nullopt;  // 0^0 fails
        return Interval{1.0, 1.0};
    }
    const double p = std::pow(a.low, y), q = std::pow(a.high, y);
    if (y < 0.0 || y != std::trunc(y)) {
        // 709 lies just under the 709.78125 at which checkedPow fails, so the refusal comes first.
        if (!(a.low > 0.0) || std::fabs(y * std::log(a.low)) >= 709.0 || std::fabs(y * std::log(a.high)) >= 709.0)
            return std::nullopt;
        return hull({p, q}, 4);
    }
    // The end farther from 0 decides overflow: 10^400 gives 400 * 2.3026 = 921 and is refused.
    const double largest = std::max(std::fabs(a.low), std::fabs(a.high));
    if (largest > 0.0 && y * std::log(largest) >= 709.0)
        return std::nullopt;  // may overflow
    Interval r;
    // Odd powers, and even ones from 0 up, rise. Even powers below 0 fall, so [-3, -2]^2 swaps its
    // ends to [4, 9]. Across 0 the minimum is 0: [-3, 2]^2 gives [0, 9].
    if (std::fmod(y, 2.0) == 1.0 || a.low >= 0.0)
        r = widened(p, q, 4);
    else if (a.high <= 0.0)
        r = widened(q, p, 4);
    else
        r = widened(0.0, std::max(p, q), 4);
    // A power that underflows is 0 (the failure the header names).
    const double smallest = contains(a, 0.0) ? 0.0 : std::min(std::fabs(a.low), std::fabs(a.high));
    // The test for 0 comes first, so the logarithm is not taken of 0.
    if (smallest == 0.0 || y * std::log(smallest) <= -700.0) {
        r.low = std::min(r.low, 0.0);
        r.high = std::max(r.high, 0.0);
    }
    return r;
}

std::optional<Interval> binary(int kind, const Interval& a, const Interval& b)
{
    switch (kind) {
    case fonction::ADD:
        return widened(a.low + b.low, a.high + b.high, 1);
    case fonction::SUB:
        return widened(a.low - b.high, a.high - b.low, 1);
    case fonction::MUL:
        // A product is extreme at the corners: [-1, 2] * [3, 4] has -3, -4, 6 and 8, hence [-4, 8]
        // before widening.
        return hull({a.low * b.low, a.low * b.high, a.high * b.low, a.high * b.high}, 1);
    case fonction::DIV:
        if (contains(b, 0.0))
            return std::nullopt;
        return hull({a.low / b.low, a.low / b.high, a.high / b.low, a.high / b.high}, 1);
    default:
        return power(a, b);
    }
}

struct Compiler {
    std::vector<IntervalEvaluation::Instruction>& code;
    int depth = 0, maxDepth = 0;

    void grow()
    {
        maxDepth = std::max(maxDepth, ++depth);
    }

    // Operands are emitted before their operator, the left one first. A false return leaves
    // partial code behind, which over does not run because ok is false.
    bool emit(const fonction& node)
    {
        const int kind = node.getKind();
        if (kind == fonction::NUMBER) {
            // leaf 0 to 2 selects x, y or z; 3 selects the constant.
            code.push_back({kPush, 3, node.value()});
            grow();
            return true;
        }
        if (kind == fonction::NAME) {
            static constexpr const char* names[] = {"x", "y", "z"};
            for (std::uint8_t i = 0; i < 3; ++i)
                if (std::strcmp(node.text(), names[i]) == 0) {
                    code.push_back({kPush, i, 0.0});
                    grow();
                    return true;
                }
            return false;
        }
        if (kind == fonction::CALL) {
            if (node.left().getKind() != fonction::NAME)
                return false;
            const int index = builtInIndex(node.left().text());
            if (index < 0 || !emit(node.right()))
                return false;
            code.push_back({static_cast<std::uint8_t>(kFirstFunction + index), 0, 0.0});
            return true;
        }
        if (kind > fonction::POW || !emit(node.left()) || !emit(node.right()))
            return false;
        code.push_back({static_cast<std::uint8_t>(kind), 0, 0.0});
        // An operator takes two values and leaves one; a function replaces its argument, so its
        // branch leaves depth alone.
        --depth;
        return true;
    }
};

}  // namespace

IntervalEvaluation::IntervalEvaluation(const fonction& expression)
{
    Compiler compiler{code};
    try {
        ok = compiler.emit(expression);
    } catch (const fonction::BAD_NODE_TYPE&) {
        ok = false;
    }
    stackSize = compiler.maxDepth;
}

std::optional<Interval> IntervalEvaluation::over(const Interval& x, const Interval& y, const Interval& z) const
{
    if (!ok)
        return std::nullopt;
    // One buffer per thread, shared by the evaluations made there; it is sized before the loop so
    // that top stays valid.
    thread_local std::vector<Interval> stack;
    stack.resize(static_cast<std::size_t>(stackSize) + 1);
    Interval* top = stack.data();
    for (const Instruction& in : code) {
        // Must come before the function test, since kPush is also above kFirstFunction.
        if (in.op == kPush) {
            *top++ = in.leaf == 0 ? x : in.leaf == 1 ? y : in.leaf == 2 ? z : Interval{in.constant, in.constant};
            continue;
        }
        std::optional<Interval> r;
        if (in.op >= kFirstFunction) {
            r = function(in.op - kFirstFunction, top[-1]);
            --top;
        } else {
            r = binary(in.op, top[-2], top[-1]);
            top -= 2;
        }
        if (!r || !valid(*r))
            return std::nullopt;
        *top++ = *r;
    }
    return stack[0];
}

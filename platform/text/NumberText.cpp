#include "NumberText.h"

// The page's C++ library (Emscripten's) has no floating-point to_chars.
#if defined(__EMSCRIPTEN__) && !defined(VELMORA_NO_FLOAT_TO_CHARS)
#define VELMORA_NO_FLOAT_TO_CHARS
#endif

#include <algorithm>
#include <cmath>

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

#if defined(VELMORA_NO_FLOAT_TO_CHARS)
// Without floating-point to_chars: the text it would write, from printf's digits (the page runs
// in the C locale). Shortest: the fewest significant digits that read
// back to the value, written fixed or with an exponent, whichever is shorter (fixed on a tie;
// a whole number fixed in its own digits).
template <class Real>
char* writeShortest(char* first, Real value)
{
    char text[48];
    int precision = 1;
    for (; precision < 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
        if (static_cast<Real>(std::strtod(text, nullptr)) == value)
            break;
    }
    std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
    // [-]d[.ddd]e+XX: its significant digits and exponent.
    const char* p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    std::string digits;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            digits.push_back(*p);
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string scientific(negative ? "-" : "");
    scientific.push_back(digits[0]);
    if (digits.size() > 1) {
        scientific.push_back('.');
        scientific.append(digits, 1, std::string::npos);
    }
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    scientific.append(exponentText);
    std::string fixed(negative ? "-" : "");
    if (exponent < 0) {
        fixed.append("0.");
        fixed.append(static_cast<std::size_t>(-exponent - 1), '0');
        fixed.append(digits);
    } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
        // A whole number: written fixed, its own digits, as to_chars writes them.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
        fixed.append(whole);
    } else {
        const std::size_t point = static_cast<std::size_t>(exponent) + 1;
        fixed.append(digits, 0, point);
        fixed.push_back('.');
        fixed.append(digits, point, std::string::npos);
    }
    const std::string& chosen = fixed.size() <= scientific.size() ? fixed : scientific;
    return std::copy(chosen.begin(), chosen.end(), first);
}
#endif

std::string formatG(double value, bool upper)
{
    char buffer[64];
#if defined(VELMORA_NO_FLOAT_TO_CHARS)
    std::string text(buffer, static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.6g", value)));
#else
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    std::string text(buffer, result.ptr);
#endif
    if (upper)
        for (char& c : text)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
    return text;
}

locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// strtod of an already checked decimal text, in the C locale whatever the process locale is.
double convertDecimal(const std::string& text)
{
    return strtod_l(text.c_str(), nullptr, cLocale());
}

}  // namespace

std::string formatUpperG(double value)
{
    return formatG(value, true);
}

std::string formatLowerG(double value)
{
    return formatG(value, false);
}

std::string formatInt(long value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::size_t readDecimal(std::string_view text, double* value)
{
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && isBlank(text[i]))
        ++i;
    const std::size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool anyDigit = false;
    while (i < n && isDigit(text[i])) {
        ++i;
        anyDigit = true;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return 0;
    std::size_t end = i;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j]))
                ++j;
            end = j;
        }
    }
    *value = convertDecimal(std::string(text.substr(start, end - start)));
    return end;
}

double parseAtof(std::string_view text)
{
    double value = 0.0;
    return readDecimal(text, &value) == 0 ? 0.0 : value;
}

long parseAtol(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate toward the negative side, which has room for LONG_MIN.
    long value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        const int digit = text[i] - '0';
        if (value < (LONG_MIN + digit) / 10)
            return negative ? LONG_MIN : LONG_MAX;
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    return value == LONG_MIN ? LONG_MAX : -value;
}

bool parseWholeFloat(std::string_view text, float* value)
{
    double ignored = 0.0;
    if (text.empty() || readDecimal(text, &ignored) != text.size())
        return false;
    *value = strtof_l(std::string(text).c_str(), nullptr, cLocale());
    return true;
}

namespace {

template <class Real>
char* shortestOf(char* first, [[maybe_unused]] char* last, Real value)
{
#if defined(VELMORA_NO_FLOAT_TO_CHARS)
    return writeShortest(first, value);
#else
    return std::to_chars(first, last, value).ptr;
#endif
}

}  // namespace

char* shortestChars(char* first, char* last, double value)
{
    return shortestOf(first, last, value);
}

char* shortestChars(char* first, char* last, float value)
{
    return shortestOf(first, last, value);
}

std::string formatShortest(double value)
{
    char text[40];
    return std::string(text, shortestChars(text, text + sizeof text, value));
}

std::string formatShortestFloat(float value)
{
    char text[40];
    return std::string(text, shortestChars(text, text + sizeof text, value));
}

std::string formatFixed(double value, int decimals)
{
    char text[400];
#if defined(VELMORA_NO_FLOAT_TO_CHARS)
    const int length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return std::string(text, static_cast<std::size_t>(std::max(length, 0)));
#else
    return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr);
#endif
}

bool parseWholeDouble(std::string_view text, double* value)
{
    if (text.empty() || text.find_first_of(" \t\n\v\f\r") != std::string_view::npos)
        return false;
    return readDecimal(text, value) == text.size() && std::isfinite(*value);
}

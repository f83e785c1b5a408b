// Conversions between numbers and text that never depend on the user's locale: the decimal
// point is always '.', so files and typed values mean the same thing for every user.
#pragma once

#include <string>
#include <string_view>

// "%G" of printf in the C locale: six significant digits, trailing zeros removed, exponent form
// with 'E' and at least two exponent digits when the exponent is below -4 or at least 6.
std::string formatUpperG(double value);
// "%g": the same with a lower-case 'e'.
std::string formatLowerG(double value);
// "%d".
std::string formatInt(long value);
// The shortest text that reads back as exactly value ("0.25", "-1e+20").
std::string formatShortest(double value);
// The shortest text that reads back (as a float) as exactly the float value ("0.1", "136").
std::string formatShortestFloat(float value);
// "%.*f": decimals digits after the point, 0 to 17 ("-0.50" for -0.5 with 2).
std::string formatFixed(double value, int decimals);
// The same into [first, last) (room for 32 characters), for a float or a double: the end of the
// text written.
char* shortestChars(char* first, char* last, double value);
char* shortestChars(char* first, char* last, float value);

// The decimal number syntax of the C library's strtod, without its inf, nan and hexadecimal
// forms: blanks, an optional sign, digits with an optional '.', an optional exponent. Returns
// the length of the longest leading part of text that reads as such a number (blanks
// included), or 0 when there is none; the value goes to *value (overflow gives an infinity).
std::size_t readDecimal(std::string_view text, double* value);

// atof: the longest leading decimal number, 0.0 when there is none.
double parseAtof(std::string_view text);
// atol: blanks, an optional sign, digits; 0 when there are none; saturates at the long range.
long parseAtol(std::string_view text);

// A double from a text that must be one decimal number as a whole, without blanks, finite;
// false when the text is anything else.
bool parseWholeDouble(std::string_view text, double* value);

// A 32-bit float from a text that must be one decimal number as a whole (leading blanks
// allowed), converted directly to float; false when the text is anything else.
bool parseWholeFloat(std::string_view text, float* value);

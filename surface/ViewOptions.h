// The view's settings as options: the names and values velmora-render takes (--grid 64,
// --angles 30,45,12) and a page's address holds (grid=64&angles=30,45,12). One reading of them,
// so that both say the same of a bad value; every number is written without blanks.
#pragma once

#include "ViewSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Whether key (without dashes) names a view option: grid, angles, eye, light, ambient, rate,
// power, surface-color, background, preview-grid, or a setting of the appearance.
bool isViewOption(std::string_view key);

// Whether key names a setting of the appearance (hidden, shading, color-by, ...).
bool isAppearanceOption(std::string_view key);

// The option's value into settings; the problem, said for the user with the option written as
// prefix + key ("--grid"), when the value is none. settings is unchanged then.
std::optional<std::string> applyViewOption(const std::string& key, const std::string& value, ViewSettings& settings,
                                           const std::string& prefix);

// The settings that differ from the defaults, as (key, value) options in a fixed order, angles
// in degrees in the fewest digits that read back to the same angles.
std::vector<std::pair<std::string, std::string>> viewOptionsOf(const ViewSettings& settings);

// A whole number in range, written without blanks; none for any other text.
std::optional<long> wholeNumberIn(const std::string& text, const IntRange& range);

// text cut at each separator.
std::vector<std::string> splitAt(const std::string& text, char separator);

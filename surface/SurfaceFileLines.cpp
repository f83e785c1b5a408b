#include "SurfaceFileLines.h"

#include "NumberText.h"

#include <cmath>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

}  // namespace

std::vector<FileItem> fileItems(std::string_view text, std::size_t count, std::string_view* rest, int* restLine)
{
    std::vector<FileItem> found;
    std::size_t i = 0, lineStart = 0;
    int line = 1;
    while (found.size() < count) {
        while (i < text.size() && isBlank(text[i])) {
            if (isLineEnd(text[i])) {
                // CR LF ends one line
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
                ++line;
                lineStart = i + 1;
            }
            ++i;
        }
        if (i == text.size())
            break;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i]))
            ++i;
        std::size_t lineEnd = i;
        while (lineEnd < text.size() && !isLineEnd(text[lineEnd]))
            ++lineEnd;
        found.push_back({text.substr(start, i - start), line, text.substr(lineStart, lineEnd - lineStart)});
        *rest = text.substr(lineEnd);
        *restLine = line;
    }
    return found;
}

std::string_view withoutByteOrderMark(std::string_view bytes)
{
    // Some editors begin a UTF-8 file with one; the file holds only ASCII.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    return bytes;
}

std::optional<std::string> expressionLineProblem(const FileItem& item, ExpressionVariables variables)
{
    const std::size_t first = item.lineText.find_first_not_of(" \t\v\f");
    const std::string_view content = item.lineText.substr(first, item.lineText.find_last_not_of(" \t\v\f") + 1 - first);
    if (content == item.text)
        return std::nullopt;
    const ExpressionDiagnosis why = diagnoseExpression(content, variables);
    return "line " + formatInt(item.line) + ", character " + formatInt(static_cast<long>(first + why.position) + 1) +
           ": " + why.reason;
}

namespace {

// Three numbers in degrees, "X,Y,Z", without blanks.
std::optional<std::array<double, 3>> anglesFrom(std::string_view text)
{
    std::array<double, 3> values{};
    for (int k = 0; k < 3; ++k) {
        const std::size_t comma = text.find(',');
        const std::string_view part = k < 2 ? text.substr(0, comma) : text;
        if ((k < 2) == (comma == std::string_view::npos) || part.empty() || readDecimal(part, &values[k]) != part.size() ||
            !std::isfinite(values[k]) || std::fabs(values[k]) > 1e9)
            return std::nullopt;
        if (k < 2)
            text.remove_prefix(comma + 1);
    }
    return values;
}

// One note into notes; the problem, said for the user, when it is none; nullopt with known
// false when key names no note.
std::optional<std::string> applyNote(std::string_view key, std::string_view value, FileNotes& notes, bool& known)
{
    known = true;
    if (key == "name") {
        notes.name = value;
    } else if (key == "description") {
        notes.description = value;
    } else if (key == "angles") {
        const auto angles = anglesFrom(value);
        if (!angles)
            return "angles wants X,Y,Z, three angles in degrees, not '" + std::string(value) + "'";
        notes.angles = *angles;
    } else if (key == "grid") {
        long n = 0;
        if (value.empty() || value.size() > 6 || value.find_first_not_of("0123456789") != std::string_view::npos ||
            !gridRange.holds(n = parseAtol(value)))
            return gridRange.problem(std::string(value));
        notes.grid = static_cast<int>(n);
    } else if (key == "surface-color") {
        const auto color = rgbFrom(value);
        if (!color)
            return "surface-color wants R,G,B, three whole numbers from 0 to 255, not '" + std::string(value) + "'";
        notes.surfaceColor = *color;
    } else {
        known = false;
    }
    return std::nullopt;
}

std::string degreesText(const std::array<double, 3>& angles)
{
    return formatShortest(angles[0]) + "," + formatShortest(angles[1]) + "," + formatShortest(angles[2]);
}

}  // namespace

std::optional<std::string> readSettingsLines(std::string_view rest, int restLine, Appearance& appearance,
                                             FileNotes& notes)
{
    // rest begins with the last item's line end (CR LF, LF or CR): the next line is restLine + 1.
    rest.remove_prefix(rest.substr(0, 2) == "\r\n" ? 2 : std::min<std::size_t>(rest.size(), 1));
    int line = restLine + 1;
    while (!rest.empty()) {
        // CR LF, LF or CR ends a line.
        std::size_t end = rest.find_first_of("\r\n");
        const std::string_view text = rest.substr(0, end);
        if (end != std::string_view::npos && rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n')
            ++end;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const std::size_t first = text.find_first_not_of(" \t\v\f");
        if (first != std::string_view::npos) {
            const std::string_view setting = text.substr(first, text.find_last_not_of(" \t\v\f") + 1 - first);
            const std::size_t equals = setting.find('=');
            std::optional<std::string> problem;
            if (equals == std::string_view::npos) {
                problem = "a setting is written key=value, not '" + std::string(setting) + "'";
            } else {
                const std::string_view key = setting.substr(0, equals), value = setting.substr(equals + 1);
                bool note = false;
                problem = applyNote(key, value, notes, note);
                if (!note)
                    problem = applySetting(key, value, appearance);
            }
            if (problem)
                return "line " + formatInt(line) + ": " + *problem;
        }
        ++line;
    }
    return std::nullopt;
}

std::string settingsLines(const Appearance& appearance, const FileNotes& notes)
{
    std::string lines;
    const auto add = [&](const std::string& key, const std::string& value) { lines += key + "=" + value + "\r\n"; };
    if (!notes.name.empty())
        add("name", notes.name);
    if (!notes.description.empty())
        add("description", notes.description);
    if (notes.angles)
        add("angles", degreesText(*notes.angles));
    if (notes.grid)
        add("grid", formatInt(*notes.grid));
    if (notes.surfaceColor)
        add("surface-color", formatInt(notes.surfaceColor->red) + "," + formatInt(notes.surfaceColor->green) + "," +
                                 formatInt(notes.surfaceColor->blue));
    for (const auto& [key, value] : settingsOf(appearance))
        add(key, value);
    return lines;
}

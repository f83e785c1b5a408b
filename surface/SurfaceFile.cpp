#include "SurfaceFile.h"

#include "DSurface.h"
#include "ExpressionDiagnosis.h"
#include "FileIO.h"
#include "Messages.h"
#include "NumberText.h"

#include <cmath>
#include <vector>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

struct Item {
    std::string_view text;
    int line;                  // 1 for the file's first
    std::string_view lineText;  // its whole line
};

// The first count items of text, split at white space, with where each stands; *rest is
// what follows the last one's line, starting at line *restLine.
std::vector<Item> items(std::string_view text, std::size_t count, std::string_view* rest, int* restLine)
{
    std::vector<Item> found;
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

// The settings lines after the seven items into appearance; the problem with its line number
// when one is not a setting.
std::optional<std::string> readSettings(std::string_view rest, int line, Appearance& appearance)
{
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
            const std::optional<std::string> problem =
                equals == std::string_view::npos
                    ? std::optional<std::string>("a setting is written key=value, not '" + std::string(setting) + "'")
                    : applySetting(setting.substr(0, equals), setting.substr(equals + 1), appearance);
            if (problem)
                return "line " + formatInt(line) + ": " + *problem;
        }
        ++line;
    }
    return std::nullopt;
}

void fileError(const std::string& text)
{
    showMessage({text, "File Error", MessageIcon::warning, MessageButtons::ok});
}

}  // namespace

std::string encodeSurfaceFile(const SurfaceDefinition& definition)
{
    std::string bytes;
    for (const float bound : {definition.uMin, definition.uMax, definition.vMin, definition.vMax}) {
        bytes += formatLowerG(bound);
        bytes += "\r\n";
    }
    for (const std::string* expression : {&definition.x, &definition.y, &definition.z}) {
        bytes += *expression;
        bytes += "\r\n";
    }
    for (const auto& [key, value] : settingsOf(definition.appearance))
        bytes += key + "=" + value + "\r\n";
    return bytes;
}

bool decodeSurfaceFile(std::string_view bytes, SurfaceDefinition* definition, std::string* problem)
{
    // Some editors begin a UTF-8 file with a byte order mark; the file holds only ASCII.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    std::string_view rest;
    int restLine = 0;
    const std::vector<Item> found = items(bytes, 7, &rest, &restLine);
    if (found.size() < 7) {
        *problem = "Not a surface file: it holds fewer than seven items.";
        return false;
    }
    static const char* const kBounds[] = {"start of the u interval", "end of the u interval",
                                          "start of the v interval", "end of the v interval"};
    float bounds[4];
    for (int i = 0; i < 4; ++i) {
        if (!parseWholeFloat(found[i].text, &bounds[i]) || !std::isfinite(bounds[i])) {
            *problem = std::string("Not a surface file: the ") + kBounds[i] + " is not a finite number.";
            return false;
        }
    }
    for (int i = 4; i < 7; ++i) {
        const Item& item = found[i];
        // The words of a line such as "u + v" would fall into the next items: an expression's
        // line holds the expression alone, blanks around it aside.
        const std::size_t first = item.lineText.find_first_not_of(" \t\v\f");
        const std::string_view content =
            item.lineText.substr(first, item.lineText.find_last_not_of(" \t\v\f") + 1 - first);
        if (content != item.text) {
            const ExpressionDiagnosis why = diagnoseExpression(content);
            *problem = "Not a surface file: line " + formatInt(item.line) + ", character " +
                       formatInt(static_cast<long>(first + why.position) + 1) + ": " + why.reason + ".";
            return false;
        }
        if (item.text.size() > maxExpressionLength) {
            *problem = "Not a surface file: an expression is longer than 65536 characters.";
            return false;
        }
        if (item.text.find('\0') != std::string_view::npos) {
            *problem = "Not a surface file: it holds NUL bytes.";
            return false;
        }
    }
    Appearance appearance;
    // rest begins with the seventh item's line end (CR LF, LF or CR): the next line is restLine + 1.
    rest.remove_prefix(rest.substr(0, 2) == "\r\n" ? 2 : std::min<std::size_t>(rest.size(), 1));
    if (const std::optional<std::string> settingProblem = readSettings(rest, restLine + 1, appearance)) {
        *problem = "Not a surface file: " + *settingProblem + ".";
        return false;
    }
    *definition = {bounds[0], bounds[1], bounds[2], bounds[3], std::string(found[4].text),
                   std::string(found[5].text), std::string(found[6].text), appearance};
    return true;
}

std::string DSurface::fileBytes() const
{
    return encodeSurfaceFile({uMin, uMax, vMin, vMax, exprX->print(), exprY->print(), exprZ->print(), appearance});
}

bool DSurface::save(const char* path) const
{
    const FileOutcome outcome = writeWholeFile(path, fileBytes());
    if (outcome.ok())
        return true;
    fileError(fileProblem(outcome.status == FileStatus::cannotWrite ? "Unable to write file" : "Unable to open file",
                          path, outcome.reason));
    return false;
}

bool DSurface::load(const char* path)
{
    std::string bytes;
    const FileOutcome outcome = readWholeFile(path, maxSurfaceFileSize, &bytes);
    if (outcome.status == FileStatus::tooLarge) {
        fileError(fileProblem("Not a surface file: it is larger than 1 MiB.", path, ""));
        return false;
    }
    if (!outcome.ok()) {
        fileError(fileProblem("Unable to open file", path, outcome.reason));
        return false;
    }
    return loadFileBytes(bytes, path);
}

bool DSurface::loadFileBytes(std::string_view bytes, const char* path)
{
    const auto refuse = [path](const std::string& problem) {
        fileError(path != nullptr ? fileProblem(problem, path, "") : problem);
        return false;
    };
    SurfaceDefinition definition;
    std::string problem;
    if (!decodeSurfaceFile(bytes, &definition, &problem))
        return refuse(problem);
    auto x = std::make_unique<fonction>(definition.x.c_str());
    auto y = std::make_unique<fonction>(definition.y.c_str());
    auto z = std::make_unique<fonction>(definition.z.c_str());
    for (const fonction* expression : {x.get(), y.get(), z.get()}) {
        if (expression->nestedTooDeep())
            return refuse("Not a surface file: an expression is nested deeper than 1000 levels.");
        if (expression->print().size() > maxExpressionLength)
            return refuse("Not a surface file: an expression is longer than 65536 characters once printed.");
    }
    setDefinition(std::move(x), std::move(y), std::move(z), definition.uMin, definition.uMax, definition.vMin,
                  definition.vMax);
    appearance = definition.appearance;
    return true;
}

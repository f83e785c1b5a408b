#include "SurfaceFile.h"

#include "DSurface.h"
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

// The first count words of text, split at white space.
std::vector<std::string_view> words(std::string_view text, std::size_t count)
{
    std::vector<std::string_view> found;
    std::size_t i = 0;
    while (found.size() < count) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        if (i == text.size())
            break;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i]))
            ++i;
        found.push_back(text.substr(start, i - start));
    }
    return found;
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
    return bytes;
}

bool decodeSurfaceFile(std::string_view bytes, SurfaceDefinition* definition, std::string* problem)
{
    // Some editors begin a UTF-8 file with a byte order mark; the file holds only ASCII.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    const std::vector<std::string_view> items = words(bytes, 7);
    if (items.size() < 7) {
        *problem = "Not a surface file: it holds fewer than seven items.";
        return false;
    }
    static const char* const kBounds[] = {"start of the u interval", "end of the u interval",
                                          "start of the v interval", "end of the v interval"};
    float bounds[4];
    for (int i = 0; i < 4; ++i) {
        if (!parseWholeFloat(items[i], &bounds[i]) || !std::isfinite(bounds[i])) {
            *problem = std::string("Not a surface file: the ") + kBounds[i] + " is not a finite number.";
            return false;
        }
    }
    for (int i = 4; i < 7; ++i) {
        if (items[i].size() > maxExpressionLength) {
            *problem = "Not a surface file: an expression is longer than 65536 characters.";
            return false;
        }
        if (items[i].find('\0') != std::string_view::npos) {
            *problem = "Not a surface file: it holds NUL bytes.";
            return false;
        }
    }
    *definition = {bounds[0], bounds[1], bounds[2], bounds[3], std::string(items[4]), std::string(items[5]),
                   std::string(items[6])};
    return true;
}

std::string DSurface::fileBytes() const
{
    return encodeSurfaceFile({uMin, uMax, vMin, vMax, exprX->print(), exprY->print(), exprZ->print()});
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
    return true;
}

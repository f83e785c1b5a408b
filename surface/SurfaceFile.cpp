#include "SurfaceFile.h"

#include "DSurface.h"
#include "SurfaceFileLines.h"
#include "FileIO.h"
#include "Messages.h"
#include "NumberText.h"

#include <cmath>
#include <vector>

namespace {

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
    return bytes + settingsLines(definition.appearance, definition.notes);
}

bool decodeSurfaceFile(std::string_view bytes, SurfaceDefinition* definition, std::string* problem)
{
    bytes = withoutByteOrderMark(bytes);
    std::string_view rest;
    int restLine = 0;
    const std::vector<FileItem> found = fileItems(bytes, 7, &rest, &restLine);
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
        const FileItem& item = found[i];
        if (const std::optional<std::string> lineProblem = expressionLineProblem(item, ExpressionVariables::uv)) {
            *problem = "Not a surface file: " + *lineProblem + ".";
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
    FileNotes notes;
    if (const std::optional<std::string> settingProblem = readSettingsLines(rest, restLine, appearance, notes)) {
        *problem = "Not a surface file: " + *settingProblem + ".";
        return false;
    }
    *definition = {bounds[0], bounds[1], bounds[2], bounds[3], std::string(found[4].text),
                   std::string(found[5].text), std::string(found[6].text), appearance, notes};
    return true;
}

std::string DSurface::fileBytes() const
{
    return encodeSurfaceFile(
        {uMin, uMax, vMin, vMax, exprX->print(), exprY->print(), exprZ->print(), appearance, notes});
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
    std::string problem;
    if (readFileBytes(bytes, &problem))
        return true;
    fileError(path != nullptr ? fileProblem(problem, path, "") : problem);
    return false;
}

bool DSurface::readFileBytes(std::string_view bytes, std::string* problem)
{
    SurfaceDefinition definition;
    if (!decodeSurfaceFile(bytes, &definition, problem))
        return false;
    auto x = std::make_unique<fonction>(definition.x.c_str());
    auto y = std::make_unique<fonction>(definition.y.c_str());
    auto z = std::make_unique<fonction>(definition.z.c_str());
    for (const fonction* expression : {x.get(), y.get(), z.get()}) {
        if (expression->nestedTooDeep()) {
            *problem = "Not a surface file: an expression is nested deeper than 1000 levels.";
            return false;
        }
        if (expression->print().size() > maxExpressionLength) {
            *problem = "Not a surface file: an expression is longer than 65536 characters once printed.";
            return false;
        }
    }
    setDefinition(std::move(x), std::move(y), std::move(z), definition.uMin, definition.uMax, definition.vMin,
                  definition.vMax);
    appearance = definition.appearance;
    notes = definition.notes;
    return true;
}

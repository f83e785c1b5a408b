#include "ImplicitFile.h"

#include "NumberText.h"
#include "RefusalWords.h"
#include "SettingsTable.h"
#include "SurfaceFile.h"

#include <cmath>
#include <vector>

std::string encodeImplicitFile(const ImplicitDefinition& definition)
{
    std::string bytes = definition.F + "\r\n";
    for (int axis = 0; axis < 3; ++axis)
        for (const float bound : {definition.box.low[axis], definition.box.high[axis]})
            bytes += formatLowerG(bound) + "\r\n";
    bytes += formatInt(definition.cells) + "\r\n";
    return bytes + settingsLines(definition.appearance, definition.notes);
}

bool decodeImplicitFile(std::string_view bytes, ImplicitDefinition* definition, std::string* problem)
{
    const auto refuse = [&](const std::string& why) {
        *problem = "Not an implicit surface file: " + why + ".";
        return false;
    };
    bytes = withoutByteOrderMark(bytes);
    std::string_view rest;
    int restLine = 0;
    const std::vector<FileItem> found = fileItems(bytes, 8, &rest, &restLine);
    if (found.size() < 8)
        return refuse("it holds fewer than eight items (F, six numbers for the box, the cells)");
    if (const std::optional<std::string> lineProblem = expressionLineProblem(found[0], ExpressionVariables::xyz))
        return refuse(*lineProblem);
    if (found[0].text.size() > maxExpressionLength)
        return refuse("F is longer than 65536 characters");
    if (found[0].text.find('\0') != std::string_view::npos)
        return refuse("it holds NUL bytes");
    static const char* const kAxes[] = {"x", "y", "z"};
    SurfaceBox box;
    for (int axis = 0; axis < 3; ++axis) {
        for (int end = 0; end < 2; ++end) {
            const FileItem& item = found[static_cast<std::size_t>(1 + 2 * axis + end)];
            float value = 0.0f;
            if (!parseWholeFloat(item.text, &value) || !std::isfinite(value))
                return refuse("line " + formatInt(item.line) + ": the " + (end == 0 ? "start" : "end") + " of the " +
                              kAxes[axis] + " interval is not a finite number");
            if (end == 0)
                box.low[axis] = value;
            else
                box.high[axis] = value;
        }
        if (!(box.low[axis] < box.high[axis]))
            return refuse("line " + formatInt(found[static_cast<std::size_t>(2 + 2 * axis)].line) + ": the " +
                          kAxes[axis] + " interval must end above its start");
    }
    const FileItem& cellsItem = found[7];
    Settings cells;
    if (const std::optional<Refusal> refusal = readSetting(settingRow(SettingKey::cells), cellsItem.text, cells))
        return refuse("line " + formatInt(cellsItem.line) + ": " + describe(*refusal, Spelling::address));
    Appearance appearance;
    FileNotes notes;
    if (const std::optional<std::string> settingProblem = readSettingsLines(rest, restLine, appearance, notes))
        return refuse(*settingProblem);
    *definition = {std::string(found[0].text), box, cells.cells, appearance, notes};
    return true;
}

bool looksImplicit(std::string_view bytes)
{
    std::string_view rest;
    int restLine = 0;
    const std::vector<FileItem> first = fileItems(withoutByteOrderMark(bytes), 1, &rest, &restLine);
    float value = 0.0f;
    return !first.empty() && !parseWholeFloat(first[0].text, &value);
}

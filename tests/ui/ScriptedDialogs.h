// Common dialogs that answer from a script, as a user would: each call takes the next answer
// (nothing left means Cancel). File answers are left in the record, as the real dialog does.
#pragma once

#include "CommonDialogs.h"

#include <deque>
#include <vector>

class ScriptedDialogs : public CommonDialogs {
public:
    std::deque<std::optional<QString>> files;
    std::deque<std::optional<QString>> texts;
    std::deque<std::optional<QColor>> colors;
    // The filter chosen with each file answer, when given.
    std::deque<QString> filters;

    // What each dialog was opened with.
    std::vector<QString> offeredNames;
    std::vector<QString> offeredFilters;
    std::vector<QString> questions;
    std::vector<QColor> startColors;
    std::vector<std::array<QColor, 16>> offeredCustomColors;
    // Custom colours the user defines in the next colour dialog.
    std::optional<std::array<QColor, 16>> definedCustomColors;

    std::optional<QString> openFile(QWidget*, FileDialogRecord& record) override { return file(record); }
    std::optional<QString> saveFile(QWidget*, FileDialogRecord& record) override { return file(record); }

    std::optional<QString> text(QWidget*, const QString& title, const QString& prompt, const QString& initial,
                                int maxLength) override
    {
        questions.push_back(title + "|" + prompt + "|" + initial + "|" + QString::number(maxLength));
        return next(texts);
    }

    std::optional<QColor> color(QWidget*, QColor initial, std::array<QColor, 16>& customColors) override
    {
        startColors.push_back(initial);
        offeredCustomColors.push_back(customColors);
        if (definedCustomColors) {
            customColors = *definedCustomColors;
            definedCustomColors.reset();
        }
        return next(colors);
    }

private:
    template <class T>
    static std::optional<T> next(std::deque<std::optional<T>>& answers)
    {
        std::optional<T> answer;
        if (!answers.empty()) {
            answer.swap(answers.front());
            answers.pop_front();
        }
        return answer;
    }

    std::optional<QString> file(FileDialogRecord& record)
    {
        offeredNames.push_back(record.fileName);
        offeredFilters.push_back(record.filter);
        std::optional<QString> answer = next(files);
        if (answer)
            record.fileName = *answer;
        if (answer && !filters.empty()) {
            record.selectedFilter = filters.front();
            filters.pop_front();
        }
        return answer;
    }
};

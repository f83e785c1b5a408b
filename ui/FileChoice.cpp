#include "FileChoice.h"

#include "DSurface.h"
#include "Messages.h"

#include <QFile>
#include <QFileInfo>

std::string localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

bool isOfKind(const QString& path, const QString& filter, const char* extension)
{
    const QString suffix = QString(".") + extension;
    if (path.endsWith(suffix, Qt::CaseInsensitive))
        return true;
    return !QFileInfo(path).fileName().contains('.') && filter.contains(QString("*") + suffix, Qt::CaseInsensitive);
}

bool toldUnlessWritten(const ExportOutcome& outcome)
{
    switch (outcome.result) {
    case ExportOutcome::Result::written:
    case ExportOutcome::Result::cancelled:
        return outcome.result == ExportOutcome::Result::written;
    case ExportOutcome::Result::refused:
        showMessage({outcome.refusal, "File Error", MessageIcon::warning, MessageButtons::ok});
        return false;
    case ExportOutcome::Result::notWritten:
        showMessage({fileProblem(outcome.file.status == FileStatus::cannotWrite ? "Unable to write file"
                                                                                : "Unable to open file",
                                 outcome.path, outcome.file.reason),
                     "File Error", MessageIcon::warning, MessageButtons::ok});
        return false;
    }
    return false;
}

void warnOfMathErrors(const ExportOutcome& outcome)
{
    if (outcome.mathErrors)
        showMessage({mathWarningText, mathWarningCaption, MessageIcon::warning, MessageButtons::ok});
}

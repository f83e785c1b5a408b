#include "FileChoice.h"

#include "Messages.h"

#include <QFile>

std::string localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

bool wants(const QString& path, const QString& filter, const char* extension)
{
    const QString suffix = QString(".") + extension;
    if (path.endsWith(suffix, Qt::CaseInsensitive))
        return true;
    return !path.contains('.') && filter.contains(QString("*") + suffix, Qt::CaseInsensitive);
}

bool reported(const std::string& path, const FileOutcome& outcome)
{
    if (!outcome.ok())
        showMessage({fileProblem(outcome.status == FileStatus::cannotWrite ? "Unable to write file"
                                                                           : "Unable to open file",
                                 path, outcome.reason),
                     "File Error", MessageIcon::warning, MessageButtons::ok});
    return outcome.ok();
}

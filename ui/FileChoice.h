// What the file commands share: a chosen name as a local path, the kind of file a chosen name
// asks for, and the outcome of an export told to the user.
#pragma once

#include "ExportRequests.h"

#include <QString>
#include <string>

std::string localPath(const QString& path);

// Whether a file to write is of extension ("GIF"): by its own, else by the chosen filter's when
// its name has none.
bool isOfKind(const QString& path, const QString& filter, const char* extension);

// What came of an export, told when it was not written: the file and the system's reason, or
// why it was refused. True when it was written (or cancelled: the user knows).
bool toldUnlessWritten(const ExportOutcome& outcome);

// The math warning, when the export's view had points that failed.
void warnOfMathErrors(const ExportOutcome& outcome);

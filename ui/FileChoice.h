// What the file commands share: a chosen name as a local path, the format a chosen name asks
// for, and the message for a file that could not be used.
#pragma once

#include "FileIO.h"

#include <QString>
#include <string>

std::string localPath(const QString& path);

// Whether a file to write is of extension: its own, else the chosen filter's when it has none.
bool wants(const QString& path, const QString& filter, const char* extension);

// Whether a file was written (or read); when not, the user is told which and why.
bool reported(const std::string& path, const FileOutcome& outcome);

// The system's texts are 8-bit Windows-1252; Qt's are Unicode.
#pragma once

#include <QString>
#include <string>

QString fromWindows1252(const std::string& text);
// Characters outside the code page become '?'.
std::string toWindows1252(const QString& text);

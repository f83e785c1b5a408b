// The one place where files are read and written. Writing never destroys what was there: the
// bytes go to a temporary file beside the target, which replaces the target only once all was
// written and flushed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class FileStatus {
    ok,
    cannotOpen,   // missing, unreadable, a directory, or no file can be created there
    tooLarge,     // reading: more than the caller's limit
    cannotWrite,  // writing: the data could not all be written, flushed or put in place
};

// Reads the whole file at path into *bytes, refusing more than maxBytes.
FileStatus readWholeFile(const std::string& path, std::size_t maxBytes, std::string* bytes);

// Replaces the file at path with bytes. On any failure the file at path is as it was. A path
// that names an existing non-regular file (a device such as /dev/null) is written in place.
FileStatus writeWholeFile(const std::string& path, std::string_view bytes);

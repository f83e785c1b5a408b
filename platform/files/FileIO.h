// The one place where files are read and written.
//
// Writing never destroys what was there: the bytes go to a temporary file in the target's
// folder, unnamed where the file system allows (so that a process killed while saving leaves
// nothing behind), which replaces the target only once all was written and flushed. A named
// temporary file that a killed save left behind is removed by the next save into that folder.
// A symbolic link is written through, its target replaced, except a link in a shared sticky
// folder (such as /tmp) that belongs neither to the user nor to the folder's owner: the rule the
// kernel's protected_symlinks applies, since another user may have planted it there. Only
// regular files are read or replaced: a FIFO, a device or a socket is refused at once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class FileStatus {
    ok,
    cannotOpen,   // missing, unreadable, not a regular file, read-only, or no file can be created there
    tooLarge,     // reading: more than the caller's limit
    cannotWrite,  // writing: the data could not all be written, flushed or put in place
};

struct FileOutcome {
    FileStatus status = FileStatus::ok;
    std::string reason;  // why, in the system's words ("Permission denied"); empty when ok

    bool ok() const { return status == FileStatus::ok; }
};

// Reads the whole file at path into *bytes, refusing more than maxBytes.
FileOutcome readWholeFile(const std::string& path, std::size_t maxBytes, std::string* bytes);

// Replaces the file at path with bytes. On any failure the file at path is as it was. A file
// the user made read-only is refused; a replaced file keeps its permissions, and its owner and
// group where the user may set them (root replacing another user's file).
FileOutcome writeWholeFile(const std::string& path, std::string_view bytes);

struct FileToWrite {
    std::string path;
    std::string_view bytes;
};

// Replaces all the files or none (a series of frames): each is written to a temporary file
// first, and they are renamed into place only once all are written, while no other process puts
// files into the same folder this way. On failure every file is as it was, nothing new is left,
// and *failed is the index of the file at fault.
FileOutcome writeWholeFiles(const std::vector<FileToWrite>& files, std::size_t* failed);

// Whether a file can be made in the folder of path: it is a folder, and one that may be written
// into. What a long drawing asks before it begins, so that it is not drawn for nothing.
FileOutcome folderTakesFiles(const std::string& path);

// A write beyond the file size limit (ulimit -f) fails with "File too large" instead of the
// signal that would end the process; the programs call this once at start.
void failWritesBeyondTheFileSizeLimit();

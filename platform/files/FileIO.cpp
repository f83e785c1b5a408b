#include "FileIO.h"

#include <atomic>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class Descriptor {
public:
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd; }
    bool valid() const { return fd >= 0; }
    // Closes now and says whether the close succeeded (a late write error shows here).
    bool close()
    {
        const int result = ::close(fd);
        fd = -1;
        return result == 0;
    }

private:
    int fd;
};

// The system's words for an error number, in English whatever the user's language.
std::string reasonOf(int error)
{
#if defined(__EMSCRIPTEN__)
    const char* text = std::strerror(error);  // the page's C library has no other, and is in English
#else
    const char* text = ::strerrordesc_np(error);
#endif
    return text != nullptr ? text : "Error " + std::to_string(error);
}

FileOutcome failure(FileStatus status, std::string reason)
{
    return {status, std::move(reason)};
}

FileOutcome failureFromErrno(FileStatus status)
{
    return failure(status, reasonOf(errno));
}

const char kNotRegular[] = "Not a regular file";

// 0, or the error number of the first write that failed.
int writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The kernel's protected_symlinks rule: a link in a sticky folder that anyone may write to is
// followed only when it belongs to the user or to the folder's owner.
bool mayFollow(const std::string& link, const struct stat& linkInfo)
{
    struct stat folder;
    if (::stat(directoryOf(link).c_str(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == folder.st_uid;
}

// The file that writing to path replaces: path itself, or what its chain of links leads to.
FileOutcome resolveTarget(const std::string& path, std::string* target)
{
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            *target = current;  // a file, or nothing yet: a new file is made there
            return {};
        }
        if (!mayFollow(current, info))
            return failure(FileStatus::cannotOpen, "A symbolic link in a shared folder that another user owns");
        char link[4096];
        const ssize_t length = ::readlink(current.c_str(), link, sizeof link - 1);
        if (length < 0)
            return failureFromErrno(FileStatus::cannotOpen);
        const std::string next(link, static_cast<std::size_t>(length));
        current = !next.empty() && next[0] == '/' ? next : directoryOf(current) + "/" + next;
    }
    return failure(FileStatus::cannotOpen, reasonOf(ELOOP));
}

// What stands at the target, if anything, may be replaced: a regular file the user may write.
FileOutcome checkReplaceable(const std::string& target, struct stat* existing, bool* exists)
{
    *exists = ::stat(target.c_str(), existing) == 0;
    if (!*exists)
        return errno == ENOENT ? FileOutcome{} : failureFromErrno(FileStatus::cannotOpen);
    if (S_ISDIR(existing->st_mode))
        return failure(FileStatus::cannotOpen, reasonOf(EISDIR));
    if (!S_ISREG(existing->st_mode))
        return failure(FileStatus::cannotOpen, kNotRegular);
    // Root may write anything, but a file made read-only for everyone is kept.
    const bool readOnly = ::geteuid() == 0 ? (existing->st_mode & 0222) == 0
                                           : ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0;
    if (readOnly)
        return failure(FileStatus::cannotOpen, errno == EROFS ? reasonOf(EROFS) : "The file is read-only");
    return {};
}

// Temporary names: ".<target's name>.velmora-<process>-<number>.tmp" in the target's folder,
// the target's name shortened (and a hash of it added) where the whole would pass the longest
// name the folder takes, so that any name the file system accepts can be written.
const char kTemporaryMark[] = ".velmora-";
const char kTemporaryEnd[] = ".tmp";

std::size_t longestName(const std::string& folder)
{
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

std::string temporaryName(const std::string& folder, const std::string& target)
{
    static std::atomic<unsigned> counter{0};
    const std::string tail =
        kTemporaryMark + std::to_string(::getpid()) + "-" + std::to_string(counter++) + kTemporaryEnd;
    std::string name = nameOf(target);
    const std::size_t limit = longestName(folder);
    if (1 + name.size() + tail.size() > limit) {
        std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
        for (const unsigned char c : name)
            hash = (hash ^ c) * 1099511628211ull;
        char mark[20];
        std::snprintf(mark, sizeof mark, "~%016llx", static_cast<unsigned long long>(hash));
        const std::size_t room = limit - 1 - tail.size() - std::strlen(mark);
        std::size_t keep = std::min(room, name.size());
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
            --keep;  // not inside a UTF-8 character
        name = name.substr(0, keep) + mark;
    }
    return folder + "/." + name + tail;
}

// The process that made a temporary file of that name, or 0 when the name is none of ours.
pid_t makerOf(const char* name)
{
    const char* mark = std::strstr(name, kTemporaryMark);
    if (mark == nullptr || name[0] != '.')
        return 0;
    for (const char* later; (later = std::strstr(mark + 1, kTemporaryMark)) != nullptr;)
        mark = later;
    const char* p = mark + std::strlen(kTemporaryMark);
    long pid = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9' && digits < 10; ++p, ++digits)
        pid = pid * 10 + (*p - '0');
    if (digits == 0 || *p != '-')
        return 0;
    for (++p, digits = 0; *p >= '0' && *p <= '9'; ++p)
        ++digits;
    return digits > 0 && std::strcmp(p, kTemporaryEnd) == 0 ? static_cast<pid_t>(pid) : 0;
}

// Temporary files of saves that never finished (their process is gone, or they are a day old),
// made by this user in folder.
void removeStaleTemporaries(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const std::time_t dayAgo = std::time(nullptr) - 24 * 60 * 60;
    while (const struct dirent* entry = ::readdir(dir)) {
        const pid_t maker = makerOf(entry->d_name);
        if (maker <= 0)
            continue;
        struct stat info;
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid())
            continue;
        const bool gone = ::kill(maker, 0) != 0 && errno == ESRCH;
        if (gone || info.st_mtime < dayAgo)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// A file to write in folder: unnamed where the file system has them (it vanishes with the
// process until it is given a name), else under a new temporary name, left in *temporary.
int openTemporary(const std::string& folder, const std::string& target, std::string* temporary, bool* unnamed)
{
    *unnamed = false;
    if (::access("/proc/self/fd", X_OK) == 0) {
        const int fd = ::open(folder.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *unnamed = true;
            return fd;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return -1;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = temporaryName(folder, target);
        const int fd = ::open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Gives the unnamed file fd a temporary name in folder, left in *temporary; 0 or the error.
int nameTemporary(int fd, const std::string& folder, const std::string& target, std::string* temporary)
{
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = temporaryName(folder, target);
        if (::linkat(AT_FDCWD, self, AT_FDCWD, temporary->c_str(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

// The new file takes the old one's permissions, and its owner and group where that is allowed.
bool takeOver(int fd, const struct stat& existing)
{
    if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())
        (void)::fchown(fd, existing.st_uid, existing.st_gid);  // only root may give a file away
    return ::fchmod(fd, existing.st_mode & 07777) == 0;
}

// A file written and flushed under a temporary name beside the file it is to replace.
struct StagedFile {
    std::string target;     // the file it replaces (links followed)
    std::string temporary;  // its name until then; empty once renamed or removed
    bool existed = false;   // something stood at target
};

// Writes bytes to a new temporary file for path, or says why it cannot; leaves nothing on failure.
FileOutcome stage(const std::string& path, std::string_view bytes, StagedFile* staged)
{
    if (FileOutcome resolved = resolveTarget(path, &staged->target); !resolved.ok())
        return resolved;
    struct stat existing;
    if (FileOutcome replaceable = checkReplaceable(staged->target, &existing, &staged->existed); !replaceable.ok())
        return replaceable;

    const std::string folder = directoryOf(staged->target);
    removeStaleTemporaries(folder);
    std::string temporary;
    bool unnamed = false;
    Descriptor file(openTemporary(folder, staged->target, &temporary, &unnamed));
    if (!file.valid())
        return failureFromErrno(FileStatus::cannotOpen);
    int error = 0;
    if (staged->existed && !takeOver(file.get(), existing))
        error = errno;
    if (error == 0)
        error = writeAll(file.get(), bytes);
    if (error == 0 && ::fsync(file.get()) != 0)
        error = errno;
    bool named = !unnamed;
    if (error == 0 && unnamed) {
        error = nameTemporary(file.get(), folder, staged->target, &temporary);
        named = error == 0;
    }
    if (!file.close() && error == 0)
        error = errno;
    if (error != 0) {
        if (named)
            ::unlink(temporary.c_str());
        return failure(FileStatus::cannotWrite, reasonOf(error));
    }
    staged->temporary = std::move(temporary);
    return {};
}

// While it lives, no other process puts a series into the folder: two runs writing the same
// series at once leave one whole series, whichever came last, never frames of both.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        // A folder that cannot be opened for reading is written into unlocked, as before.
        while (fd >= 0 && ::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FolderLock()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd;
};

}  // namespace

FileOutcome folderTakesFiles(const std::string& path)
{
    const std::string folder = directoryOf(path);
    struct stat info;
    if (::stat(folder.c_str(), &info) != 0)
        return failureFromErrno(FileStatus::cannotOpen);
    if (!S_ISDIR(info.st_mode))
        return failure(FileStatus::cannotOpen, reasonOf(ENOTDIR));
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return failureFromErrno(FileStatus::cannotOpen);
    return {};
}

FileOutcome readWholeFile(const std::string& path, std::size_t maxBytes, std::string* bytes)
{
    // Without blocking: opening a FIFO must not wait for a writer.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid())
        return failureFromErrno(FileStatus::cannotOpen);
    struct stat info;
    if (::fstat(file.get(), &info) != 0)
        return failureFromErrno(FileStatus::cannotOpen);
    if (S_ISDIR(info.st_mode))
        return failure(FileStatus::cannotOpen, reasonOf(EISDIR));
    if (!S_ISREG(info.st_mode))
        return failure(FileStatus::cannotOpen, kNotRegular);
    if (static_cast<std::size_t>(info.st_size) > maxBytes)
        return failure(FileStatus::tooLarge, "Larger than " + std::to_string(maxBytes) + " bytes");
    bytes->clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return failureFromErrno(FileStatus::cannotOpen);
        }
        if (got == 0)
            return {};
        if (bytes->size() + static_cast<std::size_t>(got) > maxBytes)
            return failure(FileStatus::tooLarge, "Larger than " + std::to_string(maxBytes) + " bytes");
        bytes->append(buffer, static_cast<std::size_t>(got));
    }
}

FileOutcome writeWholeFile(const std::string& path, std::string_view bytes)
{
    StagedFile staged;
    if (FileOutcome written = stage(path, bytes, &staged); !written.ok())
        return written;
    if (::rename(staged.temporary.c_str(), staged.target.c_str()) != 0) {
        const int error = errno;
        ::unlink(staged.temporary.c_str());
        return failure(FileStatus::cannotWrite, reasonOf(error));
    }
    return {};
}

FileOutcome writeWholeFiles(const std::vector<FileToWrite>& files, std::size_t* failed)
{
    *failed = 0;
    if (files.size() == 1)
        return writeWholeFile(files[0].path, files[0].bytes);
    *failed = files.size();
    // Every name is tried before anything is written: a frame that cannot be replaced (a
    // folder, a FIFO, a read-only file, a name too long) leaves nothing behind.
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string target;
        struct stat existing;
        bool exists = false;
        FileOutcome usable = resolveTarget(files[i].path, &target);
        if (usable.ok())
            usable = checkReplaceable(target, &existing, &exists);
        if (!usable.ok()) {
            *failed = i;
            return usable;
        }
    }
    std::vector<StagedFile> staged(files.size());
    const auto discardFrom = [&](std::size_t first) {
        for (std::size_t j = first; j < staged.size(); ++j)
            if (!staged[j].temporary.empty())
                ::unlink(staged[j].temporary.c_str());
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (FileOutcome written = stage(files[i].path, files[i].bytes, &staged[i]); !written.ok()) {
            discardFrom(0);
            *failed = i;
            return written;
        }
    }
    const FolderLock locked(directoryOf(staged[0].target));
    // The old files stay reachable under a second name until every new one is in place, so
    // that a rename failing half-way can put the old series back.
    std::vector<std::string> kept(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!staged[i].existed)
            continue;
        const std::string folder = directoryOf(staged[i].target);
        for (int attempt = 0; attempt < 100 && kept[i].empty(); ++attempt) {
            std::string name = temporaryName(folder, staged[i].target);
            if (::link(staged[i].target.c_str(), name.c_str()) == 0)
                kept[i] = std::move(name);
            else if (errno != EEXIST)
                break;  // no hard links here: this one cannot be put back
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (::rename(staged[i].temporary.c_str(), staged[i].target.c_str()) == 0) {
            staged[i].temporary.clear();
            continue;
        }
        const int error = errno;
        for (std::size_t j = 0; j < i; ++j) {
            if (!kept[j].empty() && ::rename(kept[j].c_str(), staged[j].target.c_str()) == 0)
                kept[j].clear();
            else if (!staged[j].existed)
                ::unlink(staged[j].target.c_str());
        }
        discardFrom(i);
        for (const std::string& name : kept)
            if (!name.empty())
                ::unlink(name.c_str());
        *failed = i;
        return failure(FileStatus::cannotWrite, reasonOf(error));
    }
    for (const std::string& name : kept)
        if (!name.empty())
            ::unlink(name.c_str());
    return {};
}

void failWritesBeyondTheFileSizeLimit()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

#include "FileIO.h"
#include "TempDir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

TEST(FileIO, ReplacesAFileKeepingItsPermissions)
{
    TempDir dir;
    const std::string path = dir.write("a.txt", "old");
    ::chmod(path.c_str(), 0640);
    ASSERT_EQ(writeWholeFile(path, "new contents"), FileStatus::ok);
    EXPECT_EQ(TempDir::read(path), "new contents");
    struct stat info;
    ::stat(path.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(dir.entries(), 1u) << "no temporary file is left";
}

TEST(FileIO, NewFilesGetTheDefaultPermissions)
{
    TempDir dir;
    const mode_t mask = ::umask(022);
    ASSERT_EQ(writeWholeFile(dir.path("b.txt"), "x"), FileStatus::ok);
    ::umask(mask);
    struct stat info;
    ::stat(dir.path("b.txt").c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(FileIO, WritesThroughASymbolicLink)
{
    TempDir dir;
    const std::string target = dir.write("target.txt", "old");
    ::symlink(target.c_str(), dir.path("link.txt").c_str());
    ASSERT_EQ(writeWholeFile(dir.path("link.txt"), "new"), FileStatus::ok);
    EXPECT_EQ(TempDir::read(target), "new");
    struct stat info;
    ::lstat(dir.path("link.txt").c_str(), &info);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

// A write that runs out of room (here the file size limit) leaves the old file whole.
TEST(FileIO, AFailedWriteLeavesTheOldFileAsItWas)
{
    TempDir dir;
    const std::string path = dir.write("keep.txt", "precious");
    struct rlimit old;
    ::getrlimit(RLIMIT_FSIZE, &old);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 100;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const FileStatus status = writeWholeFile(path, std::string(1000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(status, FileStatus::cannotWrite);
    EXPECT_EQ(TempDir::read(path), "precious");
    EXPECT_EQ(dir.entries(), 1u);
}

TEST(FileIO, DevicesAreWrittenInPlace)
{
    EXPECT_EQ(writeWholeFile("/dev/null", "anything"), FileStatus::ok);
    EXPECT_EQ(writeWholeFile("/dev/full", "anything"), FileStatus::cannotWrite);
}

TEST(FileIO, ReadsWholeFilesWithinTheLimit)
{
    TempDir dir;
    const std::string path = dir.write("c.txt", std::string(70000, 'y'));
    std::string bytes;
    EXPECT_EQ(readWholeFile(path, 70000, &bytes), FileStatus::ok);
    EXPECT_EQ(bytes.size(), 70000u);
    EXPECT_EQ(readWholeFile(path, 69999, &bytes), FileStatus::tooLarge);
    EXPECT_EQ(readWholeFile(dir.path("none"), 10, &bytes), FileStatus::cannotOpen);
    EXPECT_EQ(readWholeFile(dir.path(""), 10, &bytes), FileStatus::cannotOpen);
    EXPECT_EQ(readWholeFile("/dev/zero", 1000, &bytes), FileStatus::tooLarge);
}

}  // namespace

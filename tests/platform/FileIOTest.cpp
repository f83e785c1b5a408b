#include "FaultInjection.h"
#include "FileIO.h"
#include "OrdinaryUser.h"
#include "TempDir.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct stat statOf(const std::string& path)
{
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

TEST(FileIO, ReplacesAFileKeepingItsPermissions)
{
    TempDir dir;
    const std::string path = dir.write("a.txt", "old");
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(writeWholeFile(path, "new contents").ok());
    EXPECT_EQ(TempDir::read(path), "new contents");
    EXPECT_EQ(statOf(path).st_mode & 0777, 0640u);
    EXPECT_EQ(dir.entries(), 1u) << "no temporary file is left";
}

TEST(FileIO, NewFilesGetTheDefaultPermissions)
{
    TempDir dir;
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(writeWholeFile(dir.path("b.txt"), "x").ok());
    ::umask(mask);
    EXPECT_EQ(statOf(dir.path("b.txt")).st_mode & 0777, 0644u);
}

TEST(FileIO, WritesThroughSymbolicLinksReplacingTheirTarget)
{
    TempDir dir;
    const std::string target = dir.write("target.txt", "old");
    ::symlink(target.c_str(), dir.path("link.txt").c_str());
    ::symlink("link.txt", dir.path("link2.txt").c_str());  // a chain, relative
    ASSERT_TRUE(writeWholeFile(dir.path("link2.txt"), "new").ok());
    EXPECT_EQ(TempDir::read(target), "new");
    EXPECT_TRUE(S_ISLNK(statOf(dir.path("link.txt")).st_mode));
    EXPECT_TRUE(S_ISLNK(statOf(dir.path("link2.txt")).st_mode));
    ::symlink("loop", dir.path("loop").c_str());
    const FileOutcome loop = writeWholeFile(dir.path("loop"), "x");
    EXPECT_EQ(loop.status, FileStatus::cannotOpen);
    EXPECT_EQ(loop.reason, "Too many levels of symbolic links");
}

// In a shared sticky folder (as /tmp is) a link is followed only when it belongs to the user or
// to the folder's owner: another user may have planted it there, pointing at the victim's file.
TEST(FileIO, ALinkPlantedByAnotherUserInASharedFolderIsNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "planting another user's link takes root";
    TempDir dir;
    const std::string victim = dir.write("victim.txt", "precious");
    const std::string shared = dir.path("shared");
    ::mkdir(shared.c_str(), 0777);
    ::chmod(shared.c_str(), 01777);
    const std::string planted = shared + "/out.png";
    ::symlink(victim.c_str(), planted.c_str());
    ASSERT_EQ(::lchown(planted.c_str(), 12345, 12345), 0);
    const FileOutcome refused = writeWholeFile(planted, "overwritten");
    EXPECT_EQ(refused.status, FileStatus::cannotOpen);
    EXPECT_EQ(refused.reason, "A symbolic link in a shared folder that another user owns");
    EXPECT_EQ(TempDir::read(victim), "precious");

    // The user's own link, and the folder owner's, are followed.
    ASSERT_EQ(::lchown(planted.c_str(), 0, 0), 0);
    EXPECT_TRUE(writeWholeFile(planted, "mine").ok());
    EXPECT_EQ(TempDir::read(victim), "mine");
    ASSERT_EQ(::lchown(planted.c_str(), 12345, 12345), 0);
    ASSERT_EQ(::chown(shared.c_str(), 12345, 12345), 0);
    EXPECT_TRUE(writeWholeFile(planted, "the owner's").ok());
    EXPECT_EQ(TempDir::read(victim), "the owner's");
}

// A write that runs out of room (here the file size limit, whose signal the programs ignore)
// leaves the old file whole and no temporary file.
TEST(FileIO, AFailedWriteLeavesTheOldFileAsItWas)
{
    TempDir dir;
    const std::string path = dir.write("keep.txt", "precious");
    FileOutcome outcome;
    {
        const FileSizeLimit limit(100);
        outcome = writeWholeFile(path, std::string(1000, 'x'));
    }
    EXPECT_EQ(outcome.status, FileStatus::cannotWrite);
    EXPECT_EQ(outcome.reason, "File too large");
    EXPECT_EQ(TempDir::read(path), "precious");
    EXPECT_EQ(dir.entries(), 1u);
}

// A FIFO, a device or a socket is refused at once, for reading and for writing: opening a FIFO
// would wait for ever for the other side.
TEST(FileIO, OnlyRegularFilesAreReadOrReplaced)
{
    TempDir dir;
    const std::string fifo = dir.path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = dir.path("socket");
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& path : {fifo, socketPath, std::string("/dev/null"), std::string("/dev/full"),
                                    std::string("/dev/zero")}) {
        std::string bytes;
        const FileOutcome read = readWholeFile(path, 1000, &bytes);
        EXPECT_EQ(read.status, FileStatus::cannotOpen) << path;
        if (path != socketPath) {  // a socket cannot even be opened
            EXPECT_EQ(read.reason, "Not a regular file") << path;
        }
        const FileOutcome written = writeWholeFile(path, "anything");
        EXPECT_EQ(written.status, FileStatus::cannotOpen) << path;
        EXPECT_EQ(written.reason, "Not a regular file") << path;
    }
    ::close(s);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(S_ISFIFO(statOf(fifo).st_mode)) << "left as it was";
}

// A file the user made read-only is refused, also for root, whom permissions do not stop.
TEST(FileIO, AReadOnlyFileIsRefused)
{
    TempDir dir;
    const std::string path = dir.write("locked.vlm", "precious");
    ::chmod(path.c_str(), 0444);
    const FileOutcome outcome = writeWholeFile(path, "new");
    EXPECT_EQ(outcome.status, FileStatus::cannotOpen);
    EXPECT_EQ(outcome.reason, "The file is read-only");
    EXPECT_EQ(TempDir::read(path), "precious");
    ::chmod(dir.path("").c_str(), 0777);  // the folder open to all: only the file's mode stops it
    ::chmod(path.c_str(), 0644);
    asOrdinaryUser([&] { return writeWholeFile(path, "new").reason == "The file is read-only"; });
}

// Root replacing another user's file: the new file keeps its owner, group and mode.
TEST(FileIO, RootReplacingAFileKeepsItsOwnerGroupAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    TempDir dir;
    const std::string path = dir.write("theirs.vlm", "old");
    ASSERT_EQ(::chown(path.c_str(), 12345, 23456), 0);
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(writeWholeFile(path, "new").ok());
    const struct stat info = statOf(path);
    EXPECT_EQ(info.st_uid, 12345u);
    EXPECT_EQ(info.st_gid, 23456u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(TempDir::read(path), "new");
}

// Saves killed at any moment leave nothing beside the target but, at worst, a named temporary
// file of a save killed between naming it and putting it in place: the next save removes it.
TEST(FileIO, KilledSavesLeaveNothingBehind)
{
    TempDir dir;
    const std::string path = dir.write("picture.png", "old");
    const std::string big(4 << 20, 'p');
    std::mt19937 random(5);
    for (int kill = 0; kill < 40; ++kill) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (;;)
                writeWholeFile(path, big);
        }
        ::usleep(static_cast<useconds_t>(random() % 10000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    ASSERT_TRUE(writeWholeFile(path, "last").ok());
    EXPECT_EQ(dir.entries(), 1u);
    EXPECT_EQ(TempDir::read(path), "last");
}

// What the next save into a folder removes: this user's temporary files whose process is gone
// or which are a day old; not those of a save still running, nor other files.
TEST(FileIO, TheNextSaveRemovesStaleTemporaryFiles)
{
    TempDir dir;
    const pid_t gone = ::fork();
    if (gone == 0)
        std::_Exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string self = std::to_string(::getpid());
    const std::string stale = dir.write(".a.png.velmora-" + std::to_string(gone) + "-0.tmp", "x");
    const std::string running = dir.write(".b.png.velmora-" + self + "-7.tmp", "x");
    const std::string old = dir.write(".c.png.velmora-" + self + "-8.tmp", "x");
    const struct timespec twoDaysAgo[2] = {{std::time(nullptr) - 2 * 86400, 0}, {std::time(nullptr) - 2 * 86400, 0}};
    ::utimensat(AT_FDCWD, old.c_str(), twoDaysAgo, 0);
    const std::string unrelated = dir.write(".d.png.velmora-12.tmp", "x");
    ASSERT_TRUE(writeWholeFile(dir.path("e.png"), "new").ok());
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(running));
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(std::filesystem::exists(unrelated));
}

TEST(FileIO, ReadsWholeRegularFilesWithinTheLimit)
{
    TempDir dir;
    const std::string path = dir.write("c.txt", std::string(70000, 'y'));
    std::string bytes;
    EXPECT_TRUE(readWholeFile(path, 70000, &bytes).ok());
    EXPECT_EQ(bytes.size(), 70000u);
    EXPECT_EQ(readWholeFile(path, 69999, &bytes).status, FileStatus::tooLarge);
    const struct {
        std::string path;
        const char* reason;
    } refused[] = {{dir.path("none"), "No such file or directory"}, {dir.path(""), "Is a directory"}};
    for (const auto& c : refused) {
        const FileOutcome outcome = readWholeFile(c.path, 10, &bytes);
        EXPECT_EQ(outcome.status, FileStatus::cannotOpen) << c.path;
        EXPECT_EQ(outcome.reason, c.reason) << c.path;
    }
}

}  // namespace

// Any name the file system takes is written: the temporary name beside it is kept within the
// longest name a folder holds, however long the target's name (in bytes, UTF-8 included).
TEST(FileIO, AnyNameTheFileSystemTakesIsWritten)
{
    TempDir dir;
    std::string cjk;
    for (int i = 0; i < 78; ++i)
        cjk += "\xE6\xBC\xA2";  // a three-byte character
    for (const std::string& name : {std::string(231, 'a') + ".png", std::string(251, 'b') + ".png", cjk + ".png",
                                    std::string(252, 'c') + "\xC3\xA9"}) {
        ASSERT_LE(name.size(), 255u);
        const std::string path = dir.path(name);
        EXPECT_TRUE(writeWholeFile(path, "first").ok()) << name.size();
        EXPECT_TRUE(writeWholeFile(path, "second").ok()) << name.size();
        EXPECT_EQ(TempDir::read(path), "second");
    }
    EXPECT_EQ(dir.entries(), 4u) << "no temporary file is left";
    const FileOutcome tooLong = writeWholeFile(dir.path(std::string(256, 'd')), "x");
    EXPECT_EQ(tooLong.status, FileStatus::cannotOpen);
    EXPECT_EQ(tooLong.reason, "File name too long");
}

// A series of files is replaced whole or not at all: whichever file cannot be written, or
// wherever the disk fills, the old files keep their bytes and nothing new is left.
TEST(FileIO, ASeriesIsReplacedWholeOrNotAtAll)
{
    TempDir dir;
    std::vector<std::string> olds, news;
    std::vector<FileToWrite> files;
    for (int i = 0; i < 5; ++i) {
        olds.push_back(std::string("old ").append(std::to_string(i)));
        news.push_back(std::string(300, static_cast<char>('a' + i)));
        files.push_back({dir.path(std::string("f").append(std::to_string(i))), news.back()});
    }
    const auto writeOld = [&] {
        for (int i = 0; i < 5; ++i)
            dir.write(std::string("f").append(std::to_string(i)), olds[static_cast<std::size_t>(i)]);
    };
    const auto expectOld = [&](const char* fault) {
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(TempDir::read(files[static_cast<std::size_t>(i)].path), olds[static_cast<std::size_t>(i)])
                << fault << " " << i;
        EXPECT_EQ(dir.entries(), 5u) << fault;
    };
    writeOld();
    std::size_t failed = 0;

    ::chmod(files[3].path.c_str(), 0444);  // read-only, also for root
    EXPECT_EQ(writeWholeFiles(files, &failed).reason, "The file is read-only");
    EXPECT_EQ(failed, 3u);
    expectOld("a read-only file");
    ::chmod(files[3].path.c_str(), 0644);

    {
        const FileSizeLimit limit(1000);  // the third file of 300 bytes more fills the disk
        std::vector<FileToWrite> large = files;
        const std::string big(600, 'z'), bigger(2000, 'z');
        for (FileToWrite& f : large)
            f.bytes = big;
        large[2].bytes = bigger;
        EXPECT_EQ(writeWholeFiles(large, &failed).reason, "File too large");
        EXPECT_EQ(failed, 2u);
    }
    expectOld("a full disk");

    std::filesystem::remove(files[1].path);
    std::filesystem::create_directory(files[1].path);
    EXPECT_EQ(writeWholeFiles(files, &failed).reason, "Is a directory");
    EXPECT_EQ(failed, 1u);
    std::filesystem::remove(files[1].path);
    writeOld();

    ASSERT_TRUE(writeWholeFiles(files, &failed).ok());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(TempDir::read(files[static_cast<std::size_t>(i)].path), news[static_cast<std::size_t>(i)]);
    EXPECT_EQ(dir.entries(), 5u);
}

// Failures a test can cause on purpose, each undone when it goes out of scope.
#pragma once

#include <csignal>
#include <sys/resource.h>

// Files can grow to at most `bytes`: a longer write fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : previousSignal(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &previous);
        struct rlimit small = previous;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit previous;
    void (*previousSignal)(int);
};

// No new file can be opened or created (as in a folder where nothing may be written, also for
// root, whom permissions do not stop).
class NoNewFiles {
public:
    NoNewFiles()
    {
        ::getrlimit(RLIMIT_NOFILE, &previous);
        struct rlimit none = previous;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoNewFiles() { ::setrlimit(RLIMIT_NOFILE, &previous); }
    NoNewFiles(const NoNewFiles&) = delete;
    NoNewFiles& operator=(const NoNewFiles&) = delete;

private:
    struct rlimit previous;
};

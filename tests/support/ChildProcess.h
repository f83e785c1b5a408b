// Runs a program as a child process, with limits set in the child before it starts, and
// collects its exit and its output.
#pragma once

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct ChildOutcome {
    int status = -1;  // the exit status, or -1 when the child ended by a signal
    int signal = 0;   // the signal that ended it, or 0
    std::string out, err;
};

namespace child_detail {

inline std::string drain(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
}

}  // namespace child_detail

// program with arguments; prepare runs in the child just before exec (set limits there).
inline ChildOutcome runChild(const std::string& program, const std::vector<std::string>& arguments,
                             const std::function<void()>& prepare = {})
{
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::close(out[0]);
        ::close(err[0]);
        if (prepare)
            prepare();
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        std::_Exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    ChildOutcome outcome;
    outcome.out = child_detail::drain(out[0]);  // small outputs: no deadlock between the two pipes
    outcome.err = child_detail::drain(err[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status))
        outcome.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        outcome.signal = WTERMSIG(status);
    return outcome;
}

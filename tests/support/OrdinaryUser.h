// Permissions do not stop root: a test about them runs its check in a child process that has
// become an ordinary user (nobody) when the tests run as root, and directly otherwise.
#pragma once

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

// check returns whether its expectations held.
inline void asOrdinaryUser(const std::function<bool()>& check)
{
    if (::geteuid() != 0) {
        EXPECT_TRUE(check());
        return;
    }
    EXPECT_EXIT(
        {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                std::_Exit(2);
            std::_Exit(check() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

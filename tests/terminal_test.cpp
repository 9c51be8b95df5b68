// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The grade developers
// The prompt must be on the screen before the program waits for the mark:
// on a terminal, and when standard output is a pipe (as with `grade | tee log`).

#include "run_grade.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace {

TEST(Terminal, PromptShowsBeforeInputOnATerminal)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) {
        GTEST_SKIP() << "no pseudo-terminal here";
    }
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname(master) == nullptr) {
        ::close(master);
        GTEST_SKIP() << "no pseudo-terminal here";
    }
    const std::string terminal = ::ptsname(master);
    // In a session of its own, the program's first terminal becomes its controlling one.
    Redirections redirections;
    redirections.open(STDIN_FILENO, terminal.c_str(), O_RDWR).use(STDIN_FILENO, STDOUT_FILENO);
    redirections.use(STDIN_FILENO, STDERR_FILENO);
    const pid_t pid = start_grade(redirections, {}, true);

    const std::string prompt = read_until(master, "Enter mark: ");
    EXPECT_EQ(prompt, "Enter mark: ") << "the prompt did not show before any input";
    write_all(master, "90\n");
    const std::string rest = read_until(master, "Good luck");
    const int status = wait_for(pid); // before the terminal goes, which would hang the program up
    ::close(master);

    // The terminal echoes the typed line, and shows each newline as CR LF.
    EXPECT_EQ(prompt + rest, "Enter mark: 90\r\nA\r\nGood luck");
    EXPECT_EQ(status, 0);
}

// The answer comes once the number has ended, while the pipe is still open:
// also after exactly four digits, where the read goes on to look for more.
TEST(Terminal, PromptShowsBeforeInputOnAPipe)
{
    const struct {
        const char* line;
        bool graded;
    } marks[] = {{"90\n", true}, {"1000\n", false}};
    for (const auto& mark : marks) {
        Pipe input;
        Pipe output;
        Redirections redirections;
        redirections.use(input.read, STDIN_FILENO)
            .use(output.write, STDOUT_FILENO)
            .use(output.write, STDERR_FILENO);
        const pid_t pid = start_grade(redirections);
        input.close_read();
        output.close_write();

        const std::string prompt = read_until(output.read, "Enter mark: ");
        EXPECT_EQ(prompt, "Enter mark: ") << "the prompt did not reach the pipe before any input";
        write_all(input.write, mark.line);
        const std::string rest = read_until(output.read, "Good luck");
        input.close_write();

        EXPECT_EQ(prompt + rest, expected_output(mark.graded))
            << "input " << testing::PrintToString(mark.line);
        EXPECT_EQ(wait_for(pid), 0) << "input " << testing::PrintToString(mark.line);
    }
}

} // namespace

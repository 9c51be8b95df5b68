// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The grade developers
// Output that cannot be written is a failure, with exit status 1 and one line
// on standard error, whichever write it is that fails.

#include "run_grade.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

void make_non_blocking(int fd) { ASSERT_EQ(::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK), 0); }

// Writes to a non-blocking pipe until it is full.
void fill(int fd)
{
    const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ASSERT_EQ(errno, EAGAIN);
}

// Reads a non-blocking pipe until it is empty.
void drain(int fd)
{
    char buffer[4096];
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
}

// Waits until a reader has taken all that was written to the pipe, as far as the limit.
bool all_taken(int read_end)
{
    const auto deadline = std::chrono::steady_clock::now() + wait_limit;
    int waiting = 0;
    while (::ioctl(read_end, FIONREAD, &waiting) == 0 && waiting > 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return waiting == 0;
}

TEST(Output, UnwritableOutputFails)
{
    for (const Output to : {Output::full_device, Output::closed}) {
        for (const char* input : {"90\n", "50\n"}) {
            const Outcome run = run_grade(input, Input::text, to);
            const char* how = to == Output::full_device ? "/dev/full" : "closed";
            EXPECT_EQ(run.status, 1) << "standard output " << how << ", input "
                                     << testing::PrintToString(input);
            EXPECT_TRUE(one_line(run.err))
                << "standard output " << how << ", input " << testing::PrintToString(input)
                << ", standard error " << testing::PrintToString(run.err);
        }
    }
}

// A read and a write that both fail each get their line.
TEST(Output, FailedReadAndWriteEachGetALine)
{
    const Outcome run = run_grade("", Input::directory, Output::full_device);
    EXPECT_EQ(run.status, 1);
    const std::size_t end_of_first = run.err.find('\n');
    ASSERT_NE(end_of_first, std::string::npos) << "standard error: " << testing::PrintToString(run.err);
    EXPECT_TRUE(one_line(run.err.substr(0, end_of_first + 1)));
    EXPECT_TRUE(one_line(run.err.substr(end_of_first + 1)))
        << "standard error: " << testing::PrintToString(run.err);
}

// The prompt gets out, and what follows it cannot: standard output is a file
// that may not grow past the prompt's 12 bytes. The failure comes at the last
// write, which the program must still notice.
TEST(Output, FailureAfterThePromptFails)
{
    std::string name = (std::filesystem::temp_directory_path() / "grade-output-XXXXXX").string();
    const int file = ::mkostemp(name.data(), O_CLOEXEC);
    ASSERT_GE(file, 0);
    ::unlink(name.c_str());
    Pipe input;
    Pipe err;
    ASSERT_EQ(::write(input.write, "90\n", 3), 3);
    input.close_write();

    // The limit and the ignored signal are inherited by the child.
    rlimit old_limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    rlimit limit = old_limit;
    limit.rlim_cur = 12;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    Redirections redirections;
    redirections.use(input.read, STDIN_FILENO).use(file, STDOUT_FILENO).use(err.write, STDERR_FILENO);
    const pid_t pid = start_grade(redirections);
    std::signal(SIGXFSZ, old_handler);
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    err.close_write();

    const std::string errors = read_until(err.read);
    EXPECT_EQ(wait_for(pid), 1);
    EXPECT_TRUE(one_line(errors)) << testing::PrintToString(errors);
    char written[64] = {};
    EXPECT_EQ(::pread(file, written, sizeof written, 0), 12);
    EXPECT_EQ(std::string(written), "Enter mark: ");
    ::close(file);
}

// The prompt cannot be written, and everything after it can: standard output
// is a pipe that is full when the program starts, and does not block. The
// program reads its mark only after writing the prompt, so once it has taken
// the mark's first digit, the prompt's write has been tried; the pipe is then
// emptied, and the program must still report the failed prompt.
TEST(Output, FailedPromptFailsWhenLaterWritesSucceed)
{
    Pipe input;
    Pipe output;
    Pipe err;
    make_non_blocking(output.read);
    make_non_blocking(output.write);
    fill(output.write);

    Redirections redirections;
    redirections.use(input.read, STDIN_FILENO).use(output.write, STDOUT_FILENO).use(err.write, STDERR_FILENO);
    const pid_t pid = start_grade(redirections);
    output.close_write();
    err.close_write();

    ASSERT_EQ(::write(input.write, "9", 1), 1);
    ASSERT_TRUE(all_taken(input.read)) << "the program never read the mark";
    drain(output.read);
    ASSERT_EQ(::write(input.write, "0\n", 2), 2);
    input.close_write();

    const std::string errors = read_until(err.read);
    EXPECT_EQ(wait_for(pid), 1);
    EXPECT_TRUE(one_line(errors)) << testing::PrintToString(errors);
}

} // namespace

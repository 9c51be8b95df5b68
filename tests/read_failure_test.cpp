// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The grade developers
// A read of standard input that fails is a failure, not the end of the input:
// standard output holds the dialogue without a grade, whatever digits came
// before the failure; standard error holds one line; the exit status is 1;
// and no read follows it, so that the rest of a file is left for whoever
// reads it next.
//
// The reads are made to fail with strace's fault injection. With -P it counts
// only the reads of the input file, not those of the loader; under qemu it
// sees the emulator's reads, which are the program's. Where a failure falls
// in the input depends on the C library's read size (glibc reads 65,536 bytes
// at a time here, musl 65,528), so one traced run finds it, and each input is
// laid out on it.

#include "run_grade.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <ostream>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

namespace {

// How many bytes the program asks for at a time, or why strace cannot tell.
struct ReadSize {
    std::size_t bytes = 0;
    std::string unknown_because;
};

// strace and its options, before the program's command. In a build with the
// sanitizers, LeakSanitizer cannot work under ptrace and stops the program:
// it is turned off for the traced runs alone.
std::vector<std::string> strace(std::initializer_list<std::string> options)
{
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string before = asan != nullptr && *asan != '\0' ? std::string(asan) + ":" : "";
    std::vector<std::string> words{"strace", "-qq", "-E", "ASAN_OPTIONS=" + before + "detect_leaks=0"};
    words.insert(words.end(), options);
    return words;
}

ReadSize find_read_size()
{
    const TextFile input(std::string(200000, ' ') + "1\n");
    const TextFile log("");
    Outcome run;
    try {
        run = run_grade_on(input, strace({"-o", log.path(), "-P", input.path(), "-e", "trace=read"}));
    } catch (const std::system_error& error) {
        return {0, std::string("strace cannot be started: ") + error.what()};
    }
    std::ifstream traced(log.path());
    const std::regex read_line(R"(^read\(.*\) += +([0-9]+)$)");
    std::string line;
    std::smatch bytes;
    while (std::getline(traced, line) && !std::regex_search(line, bytes, read_line)) {
    }
    if (run.status != 0 || bytes.empty()) {
        return {0, "strace cannot trace the program's reads here (status " + std::to_string(run.status) +
                       "): " + run.err};
    }
    return {std::stoul(bytes[1]), ""};
}

const ReadSize& read_size()
{
    static const ReadSize found = find_read_size();
    return found;
}

// The input is `fill` up to `head`, which ends the first `full_reads` reads,
// and then `tail`. The reads of `failing` (strace's numbers, from 1: "2" or
// "1..2") fail with `error`; the first of them is the one that would reach
// `tail`, so all of `tail` must be left unread.
struct Case {
    const char* name;
    char fill;
    std::size_t full_reads;
    std::string head;
    std::string tail;
    const char* failing;
    const char* error;
};

// clang-format off
const Case cases[] = {
    {"first_read", ' ', 0, "", "90\n", "1", "EIO"},
    {"first_two_reads", ' ', 0, "", "90\n", "1..2", "EAGAIN"},
    {"in_white_space", ' ', 1, "", "90\n", "2", "EINTR"},
    {"after_the_sign", ' ', 1, "+", "90\n", "2", "EIO"},
    {"after_leading_zeros", ' ', 1, "00", "95\n", "2", "EIO"},
    {"within_the_digits", ' ', 1, "90", "5x", "2", "EIO"},
    {"after_the_last_digit", ' ', 1, "85", "", "2", "EAGAIN"},
    {"after_four_digits", ' ', 1, "1000", "5\n", "2", "EIO"},
    {"third_read_in_zeros", '0', 2, "", "95\n", "3", "EIO"},
};
// clang-format on

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name << ": " << c.full_reads << " reads of " << testing::PrintToString(c.fill) << " ending in "
        << testing::PrintToString(c.head) << ", then " << testing::PrintToString(c.tail) << "; read "
        << c.failing << " fails with " << c.error;
}

class ReadFailure : public testing::TestWithParam<Case> {};

TEST_P(ReadFailure, GivesNoGradeAndLeavesTheRestUnread)
{
    const ReadSize& size = read_size();
    if (size.bytes == 0) {
        GTEST_SKIP() << size.unknown_because;
    }
    const Case& c = GetParam();
    const TextFile input(std::string(c.full_reads * size.bytes - c.head.size(), c.fill) + c.head + c.tail);
    const Outcome run =
        run_grade_on(input, strace({"-o", "/dev/null", "-P", input.path(), "-e",
                                    std::string("inject=read:error=") + c.error + ":when=" + c.failing}));
    EXPECT_EQ(run.out, expected_output(false));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(one_line(run.err)) << "standard error: " << testing::PrintToString(run.err);
    EXPECT_EQ(input.rest(), c.tail) << "with reads of " << size.bytes << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Table, ReadFailure, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& tested) {
                             return std::string(tested.param.name);
                         });

// Standard input that no read can take anything from, with no injector.
struct Unreadable {
    const char* name;
    Input from;
};

const Unreadable unreadable[] = {
    {"folder", Input::directory},
    {"closed", Input::closed},
    {"empty_non_blocking_pipe", Input::empty_non_blocking_pipe},
};

void PrintTo(const Unreadable& u, std::ostream* os) { *os << u.name; }

class UnreadableInput : public testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableInput, FailsWithOneLine)
{
    const Outcome run = run_grade("", GetParam().from);
    EXPECT_EQ(run.out, expected_output(false));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(one_line(run.err)) << "standard error: " << testing::PrintToString(run.err);
}

INSTANTIATE_TEST_SUITE_P(Table, UnreadableInput, testing::ValuesIn(unreadable),
                         [](const testing::TestParamInfo<Unreadable>& tested) {
                             return std::string(tested.param.name);
                         });

} // namespace

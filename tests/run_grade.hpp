// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The grade developers
// Runs the grade program as a separate process, the way a shell script would,
// but started directly with posix_spawn. Every wait here ends after
// `wait_limit`: a program that never answers fails its test instead of
// stalling the suite.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <spawn.h>
#include <sys/types.h>

inline constexpr std::chrono::seconds wait_limit{20};

struct Outcome {
    std::string out;  // everything written to standard output
    std::string err;  // everything written to standard error
    std::string rest; // what the program left unread of a text input
    int status = -1;  // exit status, 128 + the signal that ended it, or -1 if it did not end in time
};

// A file that holds a text, open for reading from its start, and removed
// with this object. A program given it as standard input shares its offset,
// so that what the program leaves unread is what rest() reads next.
class TextFile {
public:
    explicit TextFile(std::string_view text);
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    TextFile(TextFile&&) = delete;
    TextFile& operator=(TextFile&&) = delete;
    ~TextFile();

    [[nodiscard]] int fd() const { return fd_; }
    // The file's absolute path, with no link in it.
    [[nodiscard]] const std::string& path() const { return path_; }
    // Reads the file from the shared offset to its end.
    [[nodiscard]] std::string rest() const;

private:
    std::string path_;
    int fd_ = -1;
};

// Where the program's standard input comes from, and its standard output goes.
// An empty pipe that does not block has a writer that never writes, as an
// earlier program in a script may leave one.
enum class Input { text, closed, directory, empty_non_blocking_pipe };
enum class Output { captured, full_device, closed };

// Runs the program with `input` as its standard input (a file holding it).
Outcome run_grade(std::string_view input, Input from = Input::text, Output to = Output::captured,
                  const std::vector<std::string>& arguments = {});

// Runs the program with `input` as its standard input, from wherever earlier
// readers of it stopped; the rest is left for later ones. The words of
// `before` start it, such as a tracer's ("strace", "-o", ...).
Outcome run_grade_on(const TextFile& input, const std::vector<std::string>& before = {});

// The whole standard output for a mark that gets the grade or one that does not,
// with the line ending of the build under test (GRADE_NEWLINE=crlf for Windows).
std::string expected_output(bool graded);

// Whether `text` is one line, as a message on standard error is: not empty,
// and ending in its only line break.
bool one_line(std::string_view text);

// The redirections of one child's standard streams, applied in the child just
// before the program starts.
class Redirections {
public:
    Redirections();
    Redirections(const Redirections&) = delete;
    Redirections& operator=(const Redirections&) = delete;
    Redirections(Redirections&&) = delete;
    Redirections& operator=(Redirections&&) = delete;
    ~Redirections();

    Redirections& use(int fd, int target);
    Redirections& open(int target, const char* path, int flags);
    Redirections& close(int target);
    [[nodiscard]] const posix_spawn_file_actions_t* actions() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
};

// Starts the program under test: GRADE_COMMAND from the environment, split at
// blanks (such as "wine64 build/windows/grade.exe"), or else the program of
// this build, after the words of `before`. With `new_session`, the child
// leads a session of its own, so that the first terminal it opens becomes its
// controlling terminal.
pid_t start_grade(const Redirections& redirections, const std::vector<std::string>& arguments = {},
                  bool new_session = false, const std::vector<std::string>& before = {});

// Waits for the child to end and returns its status as Outcome::status does;
// a child still running after the limit is killed.
int wait_for(pid_t pid);

// A pipe whose ends are closed in every child that is not handed them.
struct Pipe {
    Pipe();
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    Pipe(Pipe&&) = delete;
    Pipe& operator=(Pipe&&) = delete;
    ~Pipe();
    void close_read();
    void close_write();

    int read = -1;
    int write = -1;
};

// Writes all of `text` to `fd`, or throws.
void write_all(int fd, std::string_view text);

// Reads from `fd` until `wanted` has arrived, or with nothing wanted until the
// writer is gone; either way for no longer than the limit.
std::string read_until(int fd, std::string_view wanted = {});

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The grade developers
#include "run_grade.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// The environment the program is started with. POSIX has the program declare
// it: glibc's <unistd.h> does so only for _GNU_SOURCE, and others not at all.
extern char** environ; // NOLINT(readability-redundant-declaration)

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

// Milliseconds left until `deadline`, as poll takes them.
int milliseconds_until(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Collects what the child writes to standard output and standard error until it has
// closed both (or the limit has passed). A descriptor of -1 is not read.
void collect(int out, int err, Outcome& run)
{
    const auto deadline = Clock::now() + wait_limit;
    pollfd fds[] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    std::string* sinks[] = {&run.out, &run.err};
    int open = (out >= 0 ? 1 : 0) + (err >= 0 ? 1 : 0);
    while (open > 0 && ::poll(fds, 2, milliseconds_until(deadline)) > 0) {
        for (std::size_t i = 0; i < 2; ++i) {
            if (fds[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

std::vector<std::string> command_words()
{
    const char* command = std::getenv("GRADE_COMMAND");
    if (command == nullptr || *command == '\0') {
        return {GRADE_PROGRAM};
    }
    std::vector<std::string> words;
    std::istringstream split(command);
    for (std::string word; split >> word;) {
        words.push_back(word);
    }
    return words;
}

// Runs the program with the given standard input and collects its outcome.
Outcome run(Redirections& redirections, Output to, const std::vector<std::string>& arguments,
            const std::vector<std::string>& before = {})
{
    Pipe out;
    Pipe err;
    switch (to) {
    case Output::captured:
        redirections.use(out.write, STDOUT_FILENO);
        break;
    case Output::full_device:
        redirections.open(STDOUT_FILENO, "/dev/full", O_WRONLY);
        break;
    case Output::closed:
        redirections.close(STDOUT_FILENO);
        break;
    }
    redirections.use(err.write, STDERR_FILENO);

    const pid_t pid = start_grade(redirections, arguments, false, before);
    out.close_write();
    err.close_write();
    Outcome outcome;
    collect(to == Output::captured ? out.read : -1, err.read, outcome);
    outcome.status = wait_for(pid);
    return outcome;
}

} // namespace

TextFile::TextFile(std::string_view text)
{
    path_ =
        (std::filesystem::canonical(std::filesystem::temp_directory_path()) / "grade-input-XXXXXX").string();
    fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        fail("mkostemp");
    }
    write_all(fd_, text);
    ::lseek(fd_, 0, SEEK_SET);
}

TextFile::~TextFile()
{
    ::close(fd_);
    ::unlink(path_.c_str());
}

std::string TextFile::rest() const
{
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    if (n < 0) {
        fail("read");
    }
    return text;
}

Redirections::Redirections() { ::posix_spawn_file_actions_init(&actions_); }

Redirections::~Redirections() { ::posix_spawn_file_actions_destroy(&actions_); }

Redirections& Redirections::use(int fd, int target)
{
    ::posix_spawn_file_actions_adddup2(&actions_, fd, target);
    return *this;
}

Redirections& Redirections::open(int target, const char* path, int flags)
{
    ::posix_spawn_file_actions_addopen(&actions_, target, path, flags, 0);
    return *this;
}

Redirections& Redirections::close(int target)
{
    ::posix_spawn_file_actions_addclose(&actions_, target);
    return *this;
}

pid_t start_grade(const Redirections& redirections, const std::vector<std::string>& arguments,
                  bool new_session, const std::vector<std::string>& before)
{
    std::vector<std::string> words = before;
    for (std::string& word : command_words()) {
        words.push_back(std::move(word));
    }
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    if (new_session) {
        ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    }
    pid_t pid = -1;
    const int error =
        ::posix_spawnp(&pid, argv[0], redirections.actions(), &attributes, argv.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        throw std::system_error(error, std::generic_category(), "cannot start " + words[0]);
    }
    return pid;
}

int wait_for(pid_t pid)
{
    const auto deadline = Clock::now() + wait_limit;
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (ended == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
    }
    if (ended < 0) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

Pipe::Pipe()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        fail("pipe2");
    }
    read = ends[0];
    write = ends[1];
}

Pipe::~Pipe()
{
    close_read();
    close_write();
}

void Pipe::close_read()
{
    if (read >= 0) {
        ::close(read);
        read = -1;
    }
}

void Pipe::close_write()
{
    if (write >= 0) {
        ::close(write);
        write = -1;
    }
}

void write_all(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            fail("write");
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::string read_until(int fd, std::string_view wanted)
{
    const auto deadline = Clock::now() + wait_limit;
    std::string got;
    while (wanted.empty() || got.find(wanted) == std::string::npos) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, milliseconds_until(deadline)) <= 0) {
            break;
        }
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) { // end of file, or EIO once a terminal's other side is closed
            break;
        }
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

Outcome run_grade(std::string_view input, Input from, Output to, const std::vector<std::string>& arguments)
{
    Redirections redirections;
    switch (from) {
    case Input::text: {
        const TextFile text(input);
        redirections.use(text.fd(), STDIN_FILENO);
        Outcome outcome = run(redirections, to, arguments);
        outcome.rest = text.rest();
        return outcome;
    }
    case Input::closed:
        redirections.close(STDIN_FILENO);
        break;
    case Input::directory:
        redirections.open(STDIN_FILENO, "/", O_RDONLY);
        break;
    case Input::empty_non_blocking_pipe: {
        const Pipe pipe; // its writer stays open here, and writes nothing
        if (::fcntl(pipe.read, F_SETFL, ::fcntl(pipe.read, F_GETFL) | O_NONBLOCK) != 0) {
            fail("fcntl");
        }
        redirections.use(pipe.read, STDIN_FILENO);
        return run(redirections, to, arguments);
    }
    }
    return run(redirections, to, arguments);
}

Outcome run_grade_on(const TextFile& input, const std::vector<std::string>& before)
{
    Redirections redirections;
    redirections.use(input.fd(), STDIN_FILENO);
    return run(redirections, Output::captured, {}, before);
}

std::string expected_output(bool graded)
{
    const char* newline = std::getenv("GRADE_NEWLINE");
    const std::string line_end = newline != nullptr && std::string_view(newline) == "crlf" ? "\r\n" : "\n";
    return "Enter mark: " + (graded ? "A" + line_end : std::string()) + "Good luck";
}

bool one_line(std::string_view text) { return !text.empty() && text.find('\n') == text.size() - 1; }

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The grade developers
// grade: asks for one mark and gives the grade "A" to a mark from 81 to 100.
//
// The mark is read as "%d" would read it: white space is skipped, then one
// optional sign and the decimal digits up to the first other character, which
// is left unread with all that follows, for whoever reads the input next. It is
// read in pieces that cannot overflow: leading zeros are skipped, and of the
// digits after them four at most are kept, since a fourth one already puts the
// number beyond 100; any further digits are read and dropped. Input without a
// number is simply a mark of 0.
//
// A read that fails is not the end of the input: the digits taken before it
// may be only the start of the number, so it gives no grade. Standard output
// holds the same dialogue on every path; a read that fails and output that
// cannot be written each get one line on standard error, and exit status 1.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <tuple>

int main()
{
    // Buffers of the program's own, so that a run needs no heap at all: this
    // is a good share of what it costs beyond starting the process. Off the
    // stack, they also spare main the stack guard's set-up and check.
    static char input_buffer[65536];
    static char output_buffer[64];
    static char sign[2];   // "+", "-" or none
    static char digits[5]; // the first four digits after any leading zeros
    constexpr std::size_t kept_digits = sizeof digits - 1;
    std::setvbuf(stdin, input_buffer, _IOFBF, sizeof input_buffer);
    std::setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer);

    std::printf("Enter mark: ");
    // Show the prompt before waiting, on a pipe too. A later write may still
    // succeed, so the reason of this one's failure is kept now.
    const int prompt_error = std::fflush(stdout) == 0 ? 0 : errno;

    // Each call stops at the first character it cannot take and leaves it for
    // the next, so none of them waits for more input than the number needs.
    // Once the input has ended, or a read has failed, no later call is made:
    // on a terminal, a read after the end could wait for the user again, and
    // a read after a failed one could take input that belongs to the next
    // reader. Four digits kept means that the read stopped at its width, not
    // at the end, so the digits beyond them are read and dropped.
    const auto readable = [] { return std::feof(stdin) == 0 && std::ferror(stdin) == 0; };
    int mark = 0;
    std::ignore = std::scanf(" ");
    if (readable()) {
        std::ignore = std::scanf("%1[+-]", sign);
    }
    if (readable()) {
        std::ignore = std::scanf("%*[0]");
    }
    if (readable() && std::scanf("%4[0123456789]", digits) == 1) {
        std::size_t count = 0;
        for (; digits[count] != '\0'; ++count) {
            mark = mark * 10 + (digits[count] - '0');
        }
        if (count == kept_digits) {
            std::ignore = std::scanf("%*[0123456789]"); // the mark is beyond 100 already
        }
    }
    // perror adds why, in the C library's words, as other commands say it.
    const bool read_failed = std::ferror(stdin) != 0;
    if (read_failed) {
        std::perror("grade: cannot read standard input");
        mark = 0;
    }
    if (sign[0] == '-') {
        mark = -mark;
    }

    if (mark > 80 && mark <= 100) {
        std::puts("A");
    }
    std::printf("Good luck");

    const bool written = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    if (!written) {
        if (prompt_error != 0) {
            errno = prompt_error;
        }
        std::perror("grade: cannot write standard output");
    }
    return written && !read_failed ? EXIT_SUCCESS : EXIT_FAILURE;
}

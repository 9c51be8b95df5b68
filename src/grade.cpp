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
// number is simply a mark of 0. The exit status says whether all the output
// was written.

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
    std::fflush(stdout); // show the prompt before waiting, on a pipe too

    // Each call stops at the first character it cannot take and leaves it for
    // the next, so none of them waits for more input than the number needs.
    // Once the input has ended, no later call is made: on a terminal, a second
    // read after the end could wait for the user again. Four digits kept means
    // that the read stopped at its width, not at the end, so the digits beyond
    // them are read and dropped.
    int mark = 0;
    if (std::scanf(" ") != EOF && std::scanf("%1[+-]", sign) != EOF && std::scanf("%*[0]") != EOF &&
        std::scanf("%4[0123456789]", digits) == 1) {
        std::size_t count = 0;
        for (; digits[count] != '\0'; ++count) {
            mark = mark * 10 + (digits[count] - '0');
        }
        if (count == kept_digits) {
            std::ignore = std::scanf("%*[0123456789]"); // the mark is beyond 100 already
        }
    }
    if (sign[0] == '-') {
        mark = -mark;
    }

    if (mark > 80 && mark <= 100) {
        std::puts("A");
    }
    std::printf("Good luck");

    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

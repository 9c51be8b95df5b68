#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The grade developers
# What one run of grade costs next to /bin/true, and its peak memory on huge input.
# Usage: bench/startup.sh [path/to/grade [path/to/portable/grade]]
#   (default: the release build, build/default/grade, and build/portable/grade when it exists)
# Needs valgrind, hyperfine, GNU time (/usr/bin/time) and a C compiler (cc).
set -euo pipefail

grade=${1:-build/default/grade}
portable=${2:-build/portable/grade}
[[ -x $grade ]] || { echo "no program at $grade; build it first: cmake --workflow --preset default" >&2; exit 2; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "== shared libraries of $grade"
readelf -d "$grade" | awk '/NEEDED/ { print "   ", $NF }'
if readelf -d "$grade" | grep -q 'libstdc++\|libc++'; then
    echo "    the C++ runtime is loaded at start"
fi

# Every environment variable costs both sides about 470 instructions at start, so
# the count is made with an empty environment.
echo "== user-space instructions, valgrind --tool=callgrind under env -i, one mark on standard input"
valgrind=$(command -v valgrind)
counted() { # program, input file
    env -i "$valgrind" --tool=callgrind --callgrind-out-file=/dev/null "$1" <"$2" 2>&1 >/dev/null |
        awk '/Collected :/ { print $NF }'
}
echo 90 >"$scratch/mark"
base=$(counted /bin/true "$scratch/mark")
echo "    /bin/true: $base"
for program in "$grade" "$portable"; do
    [[ -x $program ]] || continue
    ours=$(counted "$program" "$scratch/mark")
    awk -v p="$program" -v a="$ours" -v b="$base" 'BEGIN { printf "    %s: %d, ratio to /bin/true %.3f\n", p, a, a / b }'
done

# What the read costs for each byte of input: the count for 8 MiB less the count
# for 1 MiB, over 7 MiB, beside a plain C program that reads with scanf("%d").
echo "== user-space instructions per byte of input, (8 MiB - 1 MiB) / 7 MiB, under env -i"
cc -O2 -x c -o "$scratch/scanf" - <<'EOF'
#include <stdio.h>
int main(void)
{
    int mark = 0;
    printf("Enter mark: ");
    scanf("%d", &mark);
    if (mark > 80 && mark <= 100)
        puts("A");
    printf("Good luck");
    return 0;
}
EOF
make_input() { # kind, MiB
    case $1 in
    spaces) awk -v n="$2" 'BEGIN { for (i = 0; i < n * 1024 * 1024 / 8; ++i) printf " \t\n\v\f\r  "; print "95" }' ;;
    digits) awk -v n="$2" 'BEGIN { printf "9"; for (i = 0; i < n * 1024 * 1024 / 16; ++i) printf "0123456789012345"; print "" }' ;;
    zeros) awk -v n="$2" 'BEGIN { for (i = 0; i < n * 1024 * 1024 / 16; ++i) printf "0000000000000000"; print "95" }' ;;
    esac >"$scratch/$1.$2"
}
per_byte() { # program, kind
    awk -v a="$(counted "$1" "$scratch/$2.1")" -v b="$(counted "$1" "$scratch/$2.8")" 'BEGIN { printf "%.2f", (b - a) / (7 * 1048576) }'
}
printf '    %-36s %8s %12s\n' input grade 'scanf("%d")'
for kind in spaces digits zeros; do
    make_input "$kind" 1
    make_input "$kind" 8
    case $kind in
    spaces) what="white space before 95" ;;
    digits) what="digits after a 9" ;;
    zeros) what="leading zeros before 95" ;;
    esac
    printf '    %-36s %8s %12s\n' "$what" "$(per_byte "$grade" "$kind")" "$(per_byte "$scratch/scanf" "$kind")"
done

# The machine's own load drifts over the second each command's runs take, so
# the side-by-side run is made three times, in turns with either command first,
# and the median of the three ratios is the figure.
echo "== wall time, hyperfine -N --warmup 50 --runs 1000, empty standard input, three rounds"
ratios=()
for round in 1 2 3; do
    commands=(/bin/true "$grade")
    ((round % 2 == 0)) && commands=("$grade" /bin/true)
    hyperfine -N --warmup 50 --runs 1000 --style none --export-csv "$scratch/times.csv" "${commands[@]}" >/dev/null 2>&1
    ratio=$(awk -F, -v grade="$grade" 'NR > 1 { if ($1 == grade) { g = $2; gm = $4 } else { t = $2; tm = $4 } }
        END { printf "%.3f %.3f %.1f %.1f", g / t, gm / tm, t * 1e6, g * 1e6 }' "$scratch/times.csv")
    read -r on_means on_medians true_us grade_us <<<"$ratio"
    echo "    round $round: mean /bin/true $true_us us, grade $grade_us us; ratio $on_means on the means, $on_medians on the medians"
    ratios+=("$on_means")
done
printf '%s\n' "${ratios[@]}" | sort -n | sed -n 2p | xargs printf "    ratio grade / true, median of the rounds' mean ratios: %s\n"

echo "== peak resident size, /usr/bin/time -v"
awk 'BEGIN { for (i = 0; i < 64 * 1024 * 1024 / 8; ++i) printf " \t\n\v\f\r  "; print "95" }' >"$scratch/spaces"
awk 'BEGIN { printf "9"; for (i = 0; i < 8 * 1024 * 1024 / 16; ++i) printf "0123456789012345"; print "" }' >"$scratch/digits"
for input in spaces digits; do
    kib=$(/usr/bin/time -v "$grade" <"$scratch/$input" 2>&1 >/dev/null | awk '/Maximum resident/ { print $NF }')
    printf "    %-7s %4d MiB of input: %5d KiB\n" "$input" $(($(stat -c %s "$scratch/$input") / 1048576)) "$kib"
done
echo "    /bin/true: $(/usr/bin/time -v /bin/true 2>&1 | awk '/Maximum resident/ { print $NF }') KiB"

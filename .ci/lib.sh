# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The grade developers
# shellcheck shell=bash
# What the checks and scripts/release share. Each sources it first
# (source "$(dirname "$0")/../.ci/lib.sh"), and then runs in the project's top
# folder.
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# The version that a CMakeLists.txt on standard input gives.
version_of() { sed -n 's/^  VERSION \([0-9.]*\)$/\1/p'; }
version=$(version_of <CMakeLists.txt)
[[ -n $version ]] || fail "CMakeLists.txt gives no version"

# The exact bytes that grade writes for a mark on its standard input.
dialogue() { # mark
    if (($1 > 80 && $1 <= 100)); then
        printf 'Enter mark: A\nGood luck'
    else
        printf 'Enter mark: Good luck'
    fi
}

# Its standard input, each line indented by four blanks: what a check shows it saw.
indented() { sed 's/^/    /'; }
# The lines where two files differ, tabs and carriage returns shown (cat -A),
# indented: expected, written.
differences() { diff <(cat -A "$1") <(cat -A "$2") | indented; }

# A file of what a program wrote must hold the dialogue for a mark: mark,
# file, what wrote it.
answered() {
    cmp -s <(dialogue "$1") "$2" || fail "$3, given $1, wrote $(od -c "$2"), not $(dialogue "$1" | od -c)"
}

# Runs a command with its output in a log, and on failure shows the log's end
# and fails: log, what the command does, the command.
logged_to() {
    "${@:3}" >"$1" 2>&1 || { tail -n 30 "$1" >&2; fail "$2"; }
}

# A ctest log must show that every test passed and none was skipped; prints
# its line that says so: log, what ran the tests.
all_passed() {
    { grep -q ' 0 tests failed' "$1" && ! grep -q 'Skipped' "$1"; } || { tail -n 30 "$1" >&2; fail "$2: not every test passed"; }
    grep -E 'tests passed' "$1"
}

# A command must write exactly the answer to 90, given 90 on its standard
# input: what it is, the command.
answers_90() {
    local output
    output=$(mktemp)
    "${@:2}" <<<90 >"$output" 2>&1 || fail "$1: $(cat "$output")"
    answered 90 "$output" "$1"
    rm -f "$output"
    echo "$1, with 90 on standard input: wrote exactly what it must"
}

# The versions that CHANGELOG.md has an entry for, one a line, the newest first.
changelog_versions() { sed -n 's/^## \[\(.*\)\] - [0-9-]*$/\1/p' CHANGELOG.md; }

# The list of targets (the file targets), one line each, its four fields
# (target, file, runners, packages) split by tabs, with the version in the
# file's name.
target_table() {
    awk -F'|' -v version="$version" '/^#/ || NF < 4 { next }
        { for (i = 1; i <= NF; ++i) gsub(/^ +| +$/, "", $i); sub(/VERSION/, version, $2)
          print $1 "\t" $2 "\t" $3 "\t" $4 }' targets
}
# The release files of the targets, one a line.
release_files() { target_table | cut -f2 | grep -vx -- -; }
# The release file of a target: target.
target_file() {
    target_table | awk -F'\t' -v target="$1" '$1 == target && $2 != "-" { print $2; found = 1 } END { exit !found }' ||
        fail "the target $1 has no release file"
}

# The files that a release offers: the targets' release files and the source archive.
offered_files() { release_files && echo "grade-$version.tar.gz"; }

# A release folder must hold exactly the files it offers and SHA256SUMS, with
# their checksums: folder.
release_complete() {
    local expected held missing extra
    expected=$( (offered_files && echo SHA256SUMS) | sort)
    held=$(find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort)
    missing=$(comm -23 <(echo "$expected") <(echo "$held"))
    extra=$(comm -13 <(echo "$expected") <(echo "$held"))
    [[ -z $missing ]] || fail "$1 lacks $(paste -sd' ' <<<"$missing")"
    [[ -z $extra ]] || fail "$1 holds $(paste -sd' ' <<<"$extra"), which no target makes"
    (cd "$1" && sha256sum --check --quiet SHA256SUMS) || fail "SHA256SUMS does not match $1"
}

# The source archive of a release, grade-VERSION.tar.gz, of the folder
# grade-VERSION beside it: every entry owned by root, with the release's time
# (SOURCE_DATE_EPOCH), in name order, and modes that do not depend on who
# unpacked the tree: the folder that holds both, version.
source_archive() {
    tar -c -C "$1" --sort=name --format=gnu --owner=0 --group=0 --numeric-owner \
        --mtime="@$SOURCE_DATE_EPOCH" --mode=u+w,go-w,a+rX "grade-$2" | gzip -9 -n >"$1/grade-$2.tar.gz"
}

# A target's release file, made in a source tree with the tree's presets, and
# the path of the one file that CPack says it made, printed. fakeroot makes the
# archives' entries owned by root, whoever builds them: source tree, target, log.
make_package() {
    (cd "$1" && cmake --preset "$2" && cmake --build --preset "$2" && fakeroot cpack --preset "$2") >"$3" 2>&1 ||
        { cat "$3" >&2; fail "the release of $2"; }
    sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$3"
}

# dist/ holds the release of the last commit: made by scripts/release unless
# dist/ already holds it. scripts/release keeps its build trees in
# build/release, and notes there the commit it built.
release_made() {
    local head
    head=$(git rev-parse HEAD 2>/dev/null) && [[ -f dist/SHA256SUMS && $(cat build/release/commit 2>/dev/null) == "$head" ]] ||
        scripts/release || fail "scripts/release"
    release_complete dist
}

# Unpacks a release file into a folder, and prints the path of the program
# in it: release file, folder.
unpack() {
    mkdir -p "$2"
    case $1 in
    *.deb) dpkg-deb -x "$1" "$2" ;;
    *.tar.gz) tar -xzf "$1" -C "$2" ;;
    *.zip) unzip -X -q "$1" -d "$2" ;;
    *) fail "no way to unpack $1" ;;
    esac
    find "$2" -type f \( -path '*/bin/grade' -o -name grade.exe \) | grep . || fail "$1 holds no program"
}

# A named block of a Markdown document: the lines of the fenced block whose
# info string is a language and this name (```sh deb-install), without the
# fence's indentation: file, name.
block() {
    awk -v name="$2" 'inside && /^ *```$/ { exit }
        inside { print substr($0, indent + 1) }
        $0 ~ "^ *```[a-z]+ " name "$" { inside = 1; found = 1; indent = index($0, "`") - 1 }
        END { exit !found }' "$1" || fail "$1 has no block named $2"
}
# The names of a document's blocks, one a line. A block without a name,
# which no check would see, fails.
block_names() {
    awk '/^ *```/ { inside = !inside; if (!inside) next
            if ($0 !~ /^ *```[a-z]+ [^ ]+$/) { print FILENAME ":" NR ": a block without a name: " $0 >"/dev/stderr"; unnamed = 1 }
            sub(/^ *```[a-z]+ /, ""); print }
        END { exit unnamed }' "$1" || fail "$1 has a block without a name, which no check would see"
}

# A build folder compiles the program as C++11, the level it asks for, and
# says so: build folder.
compiled_as_cxx11() {
    local command std
    command=$(grep -o '"command": "[^"]*src/grade\.cpp"' "$1/compile_commands.json" | cut -d'"' -f4)
    std=$(grep -o -- '-std=[^ ]*' <<<"$command")
    [[ $std == -std=c++11 ]] || fail "$1 compiles src/grade.cpp with ${std:-no -std option}"
    echo "$1: src/grade.cpp compiled with $std, warnings as errors, by $(${command%% *} --version | head -n 1)"
}

# A terminal, tmux's, on which a check types and reads the screen as a person
# would. Each wait ends after `limit` seconds.
limit=30
# Starts the terminal, 80 by 24, with its server's socket in a folder and one
# session running a command: folder, tmux's options for the session, "--",
# the command.
terminal_start() {
    terminal=(tmux -S "$1/tmux")
    local options=()
    shift
    while [[ $1 != -- ]]; do options+=("$1") && shift; done
    shift
    "${terminal[@]}" new-session -d -x 80 -y 24 -s screen "${options[@]}" "$@"
}
terminal_stop() { "${terminal[@]}" kill-server 2>/dev/null || true; }
# Keys typed on the terminal, as send-keys takes them.
keys() { "${terminal[@]}" send-keys -t screen "$@"; }
# The screen's lines, without the blanks at their ends and the empty lines below.
screen() { "${terminal[@]}" capture-pane -p -t screen | sed 's/ *$//' | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }
# Waits until a command succeeds, and fails showing the screen after `limit`
# seconds: what is awaited, then the command.
wait_until() {
    local what=$1 waited=0
    shift
    until "$@"; do
        ((waited++ < limit * 10)) || { screen >&2; fail "waited $limit s for $what"; }
        sleep 0.1
    done
}

# Lines of README as some of its readers type them, as README tells them to:
# root drops `sudo`; after the plain CMake line, `build` stands for
# `build/default`; a user's own name stands for `you` in /home/you.
as_root() { echo "${1//sudo /}"; }
in_build_folder() { echo "${1//build\/default/$2}"; } # lines, folder
for_user() { echo "${1//\/home\/you\//\/home\/$2\/}"; } # lines, user

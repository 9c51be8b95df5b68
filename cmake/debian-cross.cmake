# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The grade developers
# A Linux build for another architecture, as Debian's own build for it would
# be: Debian's cross compiler, linked dynamically against that architecture's
# C library. GRADE_ARCH names it (arm64: g++-aarch64-linux-gnu). Its .deb
# takes its dependencies from Debian's package of that C library, which must
# be installed (libc6:arm64, after dpkg --add-architecture arm64). The tests
# are not cross-built: the host's suite runs the program under qemu.
include(${CMAKE_CURRENT_LIST_DIR}/architecture.cmake)

# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The grade developers
# Cross build for 64-bit Windows with MinGW-w64 (Debian: g++-mingw-w64-x86-64-posix).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# What the program holds of others' code, for its notices (cmake/Packaging.cmake).
set(GRADE_NOTICES ${CMAKE_CURRENT_LIST_DIR}/../packaging/NOTICES-windows.txt.in)
set(GRADE_NOTICES_FROM mingw-w64-x86-64-dev gcc-mingw-w64-x86-64-posix)

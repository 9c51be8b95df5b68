# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The grade developers
# The architecture that a Linux toolchain file builds for, named as Debian
# names it in GRADE_ARCH (amd64 unless a preset says otherwise), and the
# compiler Debian has for it: <GNU type>-g++, such as aarch64-linux-gnu-g++.
# Sets grade_gnu_type (aarch64-linux-gnu) for the toolchain file.
if(NOT GRADE_ARCH)
  set(GRADE_ARCH amd64)
endif()
set(GRADE_ARCH ${GRADE_ARCH} CACHE STRING "The Debian architecture to build for, such as amd64, arm64 or armel")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GRADE_ARCH)

# dpkg-architecture warns that the host's compiler is not the target's; it is not meant to be.
foreach(query GNU_TYPE GNU_CPU)
  execute_process(COMMAND dpkg-architecture -a${GRADE_ARCH} -qDEB_HOST_${query}
    OUTPUT_VARIABLE grade_${query} OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dpkg-architecture (Debian: dpkg-dev) knows no architecture ${GRADE_ARCH}")
  endif()
endforeach()
set(grade_gnu_type ${grade_GNU_TYPE})

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${grade_GNU_CPU}) # x86_64, aarch64, arm: the release files' names
set(CMAKE_CXX_COMPILER ${grade_gnu_type}-g++)

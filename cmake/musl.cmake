# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The grade developers
# The portable Linux programs: grade linked statically against musl, as a
# static position-independent executable that runs on any Linux of its
# architecture, whatever C library that system has, or none. GRADE_ARCH names
# the architecture as Debian does (such as arm64); the build needs musl-dev of
# that architecture (musl-dev:arm64, after dpkg --add-architecture arm64) and
# Debian's g++ for it (g++-aarch64-linux-gnu), as the list `targets` says.
#
# Static linking is safe here: the program uses only the standard streams, so
# nothing in it needs the name service, locale data or dlopen, the parts of a C
# library that a static program cannot take from the system it runs on. A
# static program also has no shared library whose calling convention must
# match the system's, so the armel (soft-float) program runs on hard-float
# systems too.
#
# The program needs no symbol of the C++ runtime, so only its headers come from
# the compiler's libstdc++; the C headers and the library are musl's.
include(${CMAKE_CURRENT_LIST_DIR}/architecture.cmake)
string(REPLACE "-gnu" "-musl" musl_type ${grade_gnu_type}) # arm-linux-gnueabi: arm-linux-musleabi
set(musl /usr/lib/${musl_type})

# The C++ header folders g++ would search, in its order; musl's C headers then
# take the place of the system's.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -x c++ -E -v /dev/null
  OUTPUT_QUIET ERROR_VARIABLE search RESULT_VARIABLE failed)
if(failed OR NOT EXISTS ${musl}/rcrt1.o)
  message(FATAL_ERROR "the portable build for ${GRADE_ARCH} needs ${CMAKE_CXX_COMPILER} and musl-dev:${GRADE_ARCH}")
endif()
string(REGEX MATCHALL "\n [^\n]*/c\\+\\+/[^\n]*" cxx_dirs "${search}")
string(REGEX REPLACE "\n " " -isystem " cxx_dirs "${cxx_dirs}")
string(REPLACE ";" "" cxx_dirs "${cxx_dirs}")
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=include OUTPUT_VARIABLE gcc_include
  OUTPUT_STRIP_TRAILING_WHITESPACE)
# libstdc++'s configuration asks glibc's version through __GLIBC_PREREQ, which musl lacks.
set(CMAKE_CXX_FLAGS_INIT
  "-nostdinc ${cxx_dirs} -isystem /usr/include/${musl_type} -isystem ${gcc_include} '-D__GLIBC_PREREQ(major,minor)=0'")

# What each architecture needs of its own.
set(static_pie -static-pie)
if(GRADE_ARCH STREQUAL "armel")
  # The armel driver ignores -static-pie, so the linker is asked for a static PIE itself.
  set(static_pie "-static -Wl,-pie,--no-dynamic-linker,-z,text")
  # ARM's C++ code refers to the unwinder's personality routines unless it
  # cannot throw; the program throws nothing, so no unwinder is linked in.
  string(APPEND CMAKE_CXX_FLAGS_INIT " -fno-exceptions")
endif()

# Linked as the C compiler driver would for musl, with musl's static-pie start
# file rcrt1.o. libgcc comes after musl and needs some of it back (raise, for
# a division by zero on ARM), hence the group. The link map tells the notices
# which parts of libgcc the program holds.
foreach(file crtbeginS.o crtendS.o libgcc.a)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${file} OUTPUT_VARIABLE ${file}
    OUTPUT_STRIP_TRAILING_WHITESPACE)
endforeach()
set(CMAKE_CXX_LINK_EXECUTABLE
  "<CMAKE_CXX_COMPILER> <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> ${static_pie} -nostdlib -nostartfiles \
-Wl,-Map=<TARGET>.map ${musl}/rcrt1.o ${musl}/crti.o ${crtbeginS.o} <OBJECTS> -o <TARGET> <LINK_LIBRARIES> \
-L${musl} -Wl,--start-group -lc ${libgcc.a} -Wl,--end-group ${crtendS.o} ${musl}/crtn.o")

# What the program holds of others' code, for its notices (cmake/Packaging.cmake):
# musl, and GCC's start files and libgcc, from the package that holds them.
get_filename_component(start_file ${crtbeginS.o} REALPATH)
execute_process(COMMAND dpkg-query -S ${start_file} OUTPUT_VARIABLE gcc_package)
string(REGEX REPLACE "[:,].*" "" gcc_package "${gcc_package}")
set(GRADE_NOTICES ${CMAKE_CURRENT_LIST_DIR}/../packaging/NOTICES-portable.txt.in)
set(GRADE_NOTICES_FROM musl-dev:${GRADE_ARCH} ${gcc_package})
set(GRADE_NOTICES_LINK_MAP ON)

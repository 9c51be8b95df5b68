# SPDX-License-Identifier: MIT
# The portable Linux build: grade linked statically against musl (Debian: musl-dev),
# as a static position-independent executable that runs on any x86-64 Linux,
# whatever C library that system has, or none.
#
# Static linking is safe here: the program uses only the standard streams, so
# nothing in it needs the name service, locale data or dlopen, the parts of a C
# library that a static program cannot take from the system it runs on.
#
# The program needs no symbol of the C++ runtime, so only its headers come from
# the host's libstdc++; the C headers and the library are musl's.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_CXX_COMPILER g++)

set(musl /usr/lib/x86_64-linux-musl)

# The C++ header folders g++ would search, in its order; musl's C headers then
# take the place of the system's.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -x c++ -E -v /dev/null
  OUTPUT_QUIET ERROR_VARIABLE search RESULT_VARIABLE failed)
if(failed OR NOT EXISTS ${musl}/rcrt1.o)
  message(FATAL_ERROR "the portable build needs g++ and musl (Debian: g++ musl-dev)")
endif()
string(REGEX MATCHALL "\n [^\n]*/c\\+\\+/[^\n]*" cxx_dirs "${search}")
string(REGEX REPLACE "\n " " -isystem " cxx_dirs "${cxx_dirs}")
string(REPLACE ";" "" cxx_dirs "${cxx_dirs}")
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=include OUTPUT_VARIABLE gcc_include
  OUTPUT_STRIP_TRAILING_WHITESPACE)
# libstdc++'s configuration asks glibc's version through __GLIBC_PREREQ, which musl lacks.
set(CMAKE_CXX_FLAGS_INIT
  "-nostdinc ${cxx_dirs} -isystem /usr/include/x86_64-linux-musl -isystem ${gcc_include} '-D__GLIBC_PREREQ(major,minor)=0'")

# Linked as the C compiler driver would for musl, with musl's static-pie start file rcrt1.o.
foreach(file crtbeginS.o crtendS.o libgcc.a)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${file} OUTPUT_VARIABLE ${file}
    OUTPUT_STRIP_TRAILING_WHITESPACE)
endforeach()
set(CMAKE_CXX_LINK_EXECUTABLE
  "<CMAKE_CXX_COMPILER> <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> -static-pie -nostdlib -nostartfiles \
${musl}/rcrt1.o ${musl}/crti.o ${crtbeginS.o} <OBJECTS> -o <TARGET> <LINK_LIBRARIES> \
-L${musl} -lc ${libgcc.a} ${crtendS.o} ${musl}/crtn.o")

# What the program holds of others' code, for its notices (cmake/Packaging.cmake):
# musl, and GCC's start files from the package that holds them.
get_filename_component(start_file ${crtbeginS.o} REALPATH)
execute_process(COMMAND dpkg-query -S ${start_file} OUTPUT_VARIABLE gcc_package)
string(REGEX REPLACE "[:,].*" "" gcc_package "${gcc_package}")
set(GRADE_NOTICES ${CMAKE_CURRENT_LIST_DIR}/../packaging/NOTICES-portable.txt.in)
set(GRADE_NOTICES_FROM musl-dev ${gcc_package})

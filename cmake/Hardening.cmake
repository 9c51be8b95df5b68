# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The grade developers
# The Linux program hardened as distributions build their packages, while
# GRADE_HARDENING is on: fortified functions (outside Debug builds, which do
# not optimise), stack protection, read-only relocations and immediate
# binding. The packager's flags win. CMake writes a target's own flags after
# CMAKE_CXX_FLAGS (CXXFLAGS) and CMAKE_EXE_LINKER_FLAGS (LDFLAGS), where they
# would undo a packager's -fno-stack-protector, so each is added only where
# those flags say nothing on its matter. Fortification is added only where
# neither those flags nor the compiler itself define a level: a compiler that
# defines _FORTIFY_SOURCE=3 keeps it. One line says what was added.
if(NOT GRADE_HARDENING OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(packager_compile "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
set(packager_link "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${build_type}}")
set(added "")

# One of the project's flags, added unless the packager's flags of its kind
# (compile or link) match the pattern: kind, flag, pattern.
function(harden kind flag pattern)
  if(packager_${kind} MATCHES "${pattern}")
    return()
  elseif(kind STREQUAL "compile")
    target_compile_options(grade PRIVATE ${flag})
  else()
    target_link_options(grade PRIVATE ${flag})
  endif()
  set(added "${added} ${flag}" PARENT_SCOPE)
endfunction()
harden(compile -fstack-protector-strong "-f(no-)?stack-protector")
harden(compile -fstack-clash-protection "-f(no-)?stack-clash-protection")
harden(link LINKER:-z,relro "-z[, ]?(no)?relro")
harden(link LINKER:-z,now "-z[, ]?(now|lazy)")

# Asked anew at each configure, with optimisation, as the compiler's own
# default may depend on it.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS -O2)
set(CMAKE_REQUIRED_QUIET ON)
unset(GRADE_FORTIFY_UNSET CACHE)
check_cxx_source_compiles("#ifdef _FORTIFY_SOURCE
#error the level is chosen
#endif
int main() { return 0; }" GRADE_FORTIFY_UNSET)
if(GRADE_FORTIFY_UNSET)
  target_compile_definitions(grade PRIVATE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  set(added " -D_FORTIFY_SOURCE=2 (not in Debug builds)${added}")
endif()
if(added STREQUAL "")
  set(added " nothing: the compiler's and the packager's flags decide it all")
endif()
message(STATUS "GRADE_HARDENING adds:${added}")

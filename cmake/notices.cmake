# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The grade developers
# Completes the notices of a statically linked program once it is linked: the
# members of GCC's libgcc.a that its link map shows take the place of
# @libgcc_code@ in the text, and Windows gets CR LF line endings.
# Usage: cmake -D IN=notices.in.txt -D OUT=NOTICES.txt [-D MAP=grade.map] [-D CRLF=1] -P notices.cmake
cmake_minimum_required(VERSION 3.18)
file(READ ${IN} text)
set(libgcc_code "")
if(MAP)
  # The map's first part lists each archive member that was linked in.
  file(READ ${MAP} map)
  string(FIND "${map}" "\nMemory Configuration" end)
  string(SUBSTRING "${map}" 0 ${end} map)
  string(REGEX MATCHALL "libgcc\\.a\\([^)]+\\)" members "${map}")
  string(REGEX REPLACE "libgcc\\.a\\(([^)]+)\\)" "\\1" members "${members}")
  list(REMOVE_DUPLICATES members)
  list(SORT members)
  if(members)
    # One item of the notices' list, its names wrapped at 76 columns.
    set(libgcc_code "\n- These parts of GCC's libgcc.a, which the standard streams or the\n  arithmetic need here, under that exception too:\n ")
    set(line "")
    foreach(member IN LISTS members)
      string(LENGTH "${line} ${member}," width)
      if(width GREATER 74)
        string(APPEND libgcc_code "${line}\n ")
        set(line "")
      endif()
      string(APPEND line " ${member},")
    endforeach()
    string(REGEX REPLACE ",$" "." line "${line}")
    string(APPEND libgcc_code "${line}")
  endif()
endif()
string(REPLACE "@libgcc_code@" "${libgcc_code}" text "${text}")
if(CRLF)
  string(REPLACE "\n" "\r\n" text "${text}")
endif()
file(WRITE ${OUT} "${text}")

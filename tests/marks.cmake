# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The grade developers
# The table of marks: for each input on standard input, the exact bytes that
# grade must write, exit status 0 and nothing on standard error. It needs only
# CMake, so it runs in every build with the tests on, on every system. As for
# the suite, GRADE_COMMAND in the environment, split at blanks, runs another
# program (with an emulator or Wine before it), and GRADE_NEWLINE=crlf says
# that it ends its line with CR LF, as grade.exe does. The same dialogue is
# written for the shell in .ci/lib.sh (dialogue) and for C++ in
# tests/run_grade.cpp (expected_output): each language its own copy.
# Usage: cmake -D PROGRAM=path/to/grade -P marks.cmake
cmake_minimum_required(VERSION 3.18)
if(NOT PROGRAM)
  message(FATAL_ERROR "usage: cmake -D PROGRAM=path/to/grade -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
if(NOT "$ENV{GRADE_COMMAND}" STREQUAL "")
  string(REGEX MATCHALL "[^ \t\n]+" PROGRAM "$ENV{GRADE_COMMAND}")
endif()
set(newline "\n")
if("$ENV{GRADE_NEWLINE}" STREQUAL "crlf")
  set(newline "\r\n")
endif()

# Each case: what standard input holds, then "|" and the grade line, if any.
# The input is one line, or nothing at all.
set(cases
  "90|A" "81|A" "100|A"   # the grade's bounds, and one inside
  "80|" "101|"            # just outside them
  "nine|"                 # a word
  "|"                     # empty input
  "-90|")                 # a negative mark

# Bytes given in hex, as text to show, with \r and \n for CR and LF: hex, variable.
function(shown hex out)
  string(REGEX MATCHALL ".." bytes "${hex}")
  set(text "")
  foreach(byte IN LISTS bytes)
    if(byte STREQUAL "0d")
      string(APPEND text "\\r")
    elseif(byte STREQUAL "0a")
      string(APPEND text "\\n")
    else()
      math(EXPR code "0x${byte}")
      string(ASCII ${code} character)
      string(APPEND text "${character}")
    endif()
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(failed 0)
foreach(case IN LISTS cases)
  string(REGEX MATCH "^([^|]*)[|](.*)$" case "${case}")
  set(mark "${CMAKE_MATCH_1}")
  set(expected "Enter mark: Good luck")
  if(NOT CMAKE_MATCH_2 STREQUAL "")
    set(expected "Enter mark: ${CMAKE_MATCH_2}${newline}Good luck")
  endif()
  if(mark STREQUAL "")
    file(WRITE marks-input "")
    set(mark "empty input")
  else()
    file(WRITE marks-input "${mark}\n")
  endif()
  # Through files, read as bytes: execute_process and file(READ) would drop
  # the CR of a CR LF from a text.
  execute_process(COMMAND ${PROGRAM} INPUT_FILE marks-input OUTPUT_FILE marks-output ERROR_FILE marks-errors
    RESULT_VARIABLE status TIMEOUT 10)
  file(READ marks-output output HEX)
  file(SIZE marks-errors errors)
  string(HEX "${expected}" expected)
  shown("${output}" written)
  if(output STREQUAL expected AND status STREQUAL "0" AND errors EQUAL 0)
    message(STATUS "${mark}: ${written}")
  else()
    shown("${expected}" expected)
    message(SEND_ERROR "${mark}: wrote \"${written}\" with status ${status} and ${errors} bytes on standard "
      "error, not \"${expected}\" with status 0 and nothing")
    set(failed 1)
  endif()
endforeach()
file(REMOVE marks-input marks-output marks-errors)
if(failed)
  string(JOIN " " PROGRAM ${PROGRAM})
message(FATAL_ERROR "${PROGRAM} does not answer each mark of the table as it must")
endif()

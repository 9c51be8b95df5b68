# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The grade developers
# The table of marks: for each input on standard input, the exact bytes that
# grade must write, exit status 0 and nothing on standard error. It needs only
# CMake, so it runs in every build with the tests on, on every system; on
# Windows grade.exe ends its line with CR LF (CRLF=1). The same dialogue is
# written for the shell in .ci/lib.sh (dialogue) and for C++ in
# tests/run_grade.cpp (expected_output): each language its own copy.
# Usage: cmake -D PROGRAM=path/to/grade [-D CRLF=1] -P marks.cmake
cmake_minimum_required(VERSION 3.18)
if(NOT PROGRAM)
  message(FATAL_ERROR "usage: cmake -D PROGRAM=path/to/grade [-D CRLF=1] -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
set(newline "\n")
if(CRLF)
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
    set(shown "empty input")
  else()
    file(WRITE marks-input "${mark}\n")
    set(shown "${mark}")
  endif()
  execute_process(COMMAND ${PROGRAM} INPUT_FILE marks-input OUTPUT_VARIABLE output ERROR_VARIABLE errors
    RESULT_VARIABLE status TIMEOUT 10)
  string(REPLACE "\r" "\\r" written "${output}")
  string(REPLACE "\n" "\\n" written "${written}")
  if(output STREQUAL expected AND status STREQUAL "0" AND errors STREQUAL "")
    message(STATUS "${shown}: ${written}")
  else()
    string(REPLACE "\r" "\\r" expected "${expected}")
    string(REPLACE "\n" "\\n" expected "${expected}")
    message(SEND_ERROR "${shown}: wrote \"${written}\" with status ${status} and \"${errors}\" on standard error, "
      "not \"${expected}\" with status 0 and nothing")
    set(failed 1)
  endif()
endforeach()
file(REMOVE marks-input)
if(failed)
  message(FATAL_ERROR "${PROGRAM} does not answer each mark of the table as it must")
endif()

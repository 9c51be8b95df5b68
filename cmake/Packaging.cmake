# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The grade developers
# What is installed, and the packages that CPack makes of it: the .deb from a
# Linux build with GRADE_DEBIAN_DOCS (the deb and arm64 presets), the .tar.gz
# from a portable one (cmake/musl.cmake) and the .zip from the Windows one
# (cmake/mingw-w64-x86_64.cmake).

set(GRADE_MAINTAINER "The grade developers <grade@example.org>" CACHE STRING
  "Maintainer of the .deb, as 'Name <address>': a packager sets their own")

# Folders are 0755 and files 0644 or 0755, whatever the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Copies a text file into the build folder, with CR LF line endings on Windows.
function(grade_text_file input output)
  file(READ ${input} text)
  if(WIN32)
    string(REPLACE "\n" "\r\n" text "${text}")
  endif()
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${output} "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${input})
endfunction()

# Compresses a file for installation as Debian does, with gzip -9n: no name and
# no time in it, so the same bytes on every build.
function(grade_gzip input output)
  add_custom_command(OUTPUT ${output}
    COMMAND gzip -9 -n -c ${input} > ${output}
    DEPENDS ${input}
    COMMENT "Compressing ${output}")
  add_custom_target(gzip_${output} ALL DEPENDS ${output})
endfunction()

# The notices that the licences of code linked in statically ask for. The
# toolchain file names a summary and the Debian packages that code comes from;
# their copyright files are added whole. Where the toolchain keeps a link map,
# the parts of libgcc that it shows are named once the program is linked.
if(GRADE_NOTICES)
  set(linked_packages "")
  set(copyrights "")
  foreach(package IN LISTS GRADE_NOTICES_FROM)
    execute_process(COMMAND dpkg-query -W "-f=\${source:Package} \${source:Version}" ${package}
      OUTPUT_VARIABLE source RESULT_VARIABLE failed)
    string(REGEX REPLACE ":.*" "" name ${package}) # musl-dev:arm64 keeps its files in musl-dev's folder
    if(failed OR NOT EXISTS /usr/share/doc/${name}/copyright)
      message(FATAL_ERROR "The notices need the Debian package ${package}")
    endif()
    string(APPEND linked_packages "- ${package}: ${source}\n")
    file(READ /usr/share/doc/${name}/copyright copyright)
    string(APPEND copyrights
      "\n\n==== The copyright file of ${package} (source package ${source}) ====\n\n${copyright}")
  endforeach()
  set(libgcc_code "@libgcc_code@") # left for the link map
  configure_file(${GRADE_NOTICES} notices.in.txt @ONLY)
  set(link_map "")
  if(GRADE_NOTICES_LINK_MAP)
    set(link_map $<TARGET_FILE:grade>.map)
  endif()
  add_custom_command(OUTPUT NOTICES.txt
    COMMAND ${CMAKE_COMMAND} -D IN=notices.in.txt -D OUT=NOTICES.txt -D "MAP=${link_map}" -D CRLF=${WIN32}
      -P ${PROJECT_SOURCE_DIR}/cmake/notices.cmake
    DEPENDS grade ${CMAKE_CURRENT_BINARY_DIR}/notices.in.txt cmake/notices.cmake
    COMMENT "Writing the notices")
  add_custom_target(notices ALL DEPENDS NOTICES.txt)
endif()

if(WIN32)
  # Unpacked from the .zip, the program and its texts sit side by side.
  install(TARGETS grade RUNTIME DESTINATION .)
  configure_file(packaging/README-windows.txt README.in.txt @ONLY)
  grade_text_file(${CMAKE_CURRENT_BINARY_DIR}/README.in.txt README.txt)
  grade_text_file(LICENSE LICENSE.txt)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt DESTINATION .)
  if(GRADE_NOTICES)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/NOTICES.txt DESTINATION .)
  endif()
else()
  install(TARGETS grade RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # A stripped install (the packages, cmake --install --strip) also drops the
  # compilers' identification, as Debian's own packages do. That section is
  # ELF's, and Apple's strip has no --remove-section: only an ELF program
  # (its first 4 bytes 7f 'E' 'L' 'F') is given the option. The folder is
  # the prefix's, unless GNUInstallDirs was given an absolute one (as Nix does).
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    get_filename_component(grade_installed \"${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:grade>\"
      ABSOLUTE BASE_DIR \"\${CMAKE_INSTALL_PREFIX}\")
    set(grade_installed \"\$ENV{DESTDIR}\${grade_installed}\")
    file(READ \"\${grade_installed}\" grade_magic LIMIT 4 HEX)
    if(grade_magic STREQUAL \"7f454c46\")
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment \"\${grade_installed}\")
    endif()
  endif()")
  configure_file(man/grade.1.in grade.1 @ONLY)
  if(GRADE_DEBIAN_DOCS OR GRADE_NOTICES)
    # The packages keep the page compressed, as their systems' own pages are.
    grade_gzip(${CMAKE_CURRENT_BINARY_DIR}/grade.1 grade.1.gz)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/grade.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  else()
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/grade.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
  if(GRADE_NOTICES)
    # The portable archive: README, the licence and the notices, as they are.
    install(FILES README.md LICENSE ${CMAKE_CURRENT_BINARY_DIR}/NOTICES.txt DESTINATION ${CMAKE_INSTALL_DOCDIR})
  elseif(GRADE_DEBIAN_DOCS)
    # As Debian installs documentation: a file over 4 kB is compressed.
    file(SIZE ${PROJECT_SOURCE_DIR}/README.md readme_size)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
    if(readme_size GREATER 4096)
      grade_gzip(${PROJECT_SOURCE_DIR}/README.md README.md.gz)
      install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.md.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
    else()
      install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
    endif()
    # As Debian keeps them: the licence in a machine-readable copyright file,
    # and the changelog in Debian's format.
    file(STRINGS LICENSE license_holder REGEX "^Copyright ")
    string(REGEX REPLACE "^Copyright (\\(c\\) )?" "" license_holder "${license_holder}")
    file(READ LICENSE license_terms)
    string(REGEX REPLACE "^.*\nCopyright [^\n]*\n\n" "" license_terms "${license_terms}")
    string(STRIP "${license_terms}" license_terms)
    string(REPLACE "\n\n" "\n.\n" license_terms "${license_terms}")
    string(REPLACE "\n" "\n " license_terms " ${license_terms}")
    configure_file(packaging/copyright.in copyright @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE)
    add_custom_command(OUTPUT changelog.gz
      COMMAND ${CMAKE_COMMAND} -D IN=${PROJECT_SOURCE_DIR}/CHANGELOG.md -D OUT=changelog
        -D MAINTAINER=${GRADE_MAINTAINER} -P ${PROJECT_SOURCE_DIR}/cmake/debian-changelog.cmake
      COMMAND gzip -9 -n -f changelog
      DEPENDS CHANGELOG.md cmake/debian-changelog.cmake
      COMMENT "Writing the changelog in Debian's format" VERBATIM)
    add_custom_target(debian_changelog ALL DEPENDS changelog.gz)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
      DESTINATION ${CMAKE_INSTALL_DOCDIR})
  else()
    # As upstream projects install it, for any system.
    install(FILES README.md LICENSE CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
  endif()
endif()

set(CPACK_PACKAGE_VENDOR "The grade developers")
set(CPACK_PACKAGE_CONTACT "${GRADE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION [[grade is a small console program. It writes the prompt "Enter mark: ",
reads one whole number from standard input, and writes the grade A on a line
of its own when the mark lies from 81 to 100. Whatever the mark, it ends with
"Good luck".]])
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
if(GRADE_ARCH)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${GRADE_ARCH}) # built for it, not on it
endif()
if(WIN32)
  set(CPACK_SYSTEM_NAME win64)
elseif(GRADE_NOTICES)
  # The portable program runs on any Linux of its architecture.
  set(CPACK_SYSTEM_NAME linux-${CMAKE_SYSTEM_PROCESSOR})
endif()
include(CPack)

# SPDX-License-Identifier: MIT
# Run by `cmake --install`: writes each desktop entry with its program's absolute path under the
# prefix installed to, so that the entry works when that bin folder is not on PATH, and lists it with
# the installed files. Set by the install rule: TANDREL_ENTRY_SOURCE_DIR, TANDREL_ENTRY_BINDIR,
# TANDREL_ENTRY_DATADIR.
foreach(name tddisp tdsetup)
  set(program "${TANDREL_ENTRY_BINDIR}/${name}")
  if(NOT IS_ABSOLUTE "${program}")
    set(program "${CMAKE_INSTALL_PREFIX}/${program}")
  endif()
  # Exec quotes the program where a character needs it, escaping ", ` and $ inside the quotes (CMake
  # installs into no path with a backslash).
  set(EXEC "${program}")
  if(EXEC MATCHES "[^-A-Za-z0-9_./+,:@=%]")
    string(REGEX REPLACE "([\"`$])" "\\\\\\1" EXEC "${EXEC}")
    set(EXEC "\"${EXEC}\"")
  endif()
  # Exec doubles a %, and as a string of the entry also each backslash.
  string(REPLACE "%" "%%" EXEC "${EXEC}")
  string(REPLACE "\\" "\\\\" EXEC "${EXEC}")
  set(TRY_EXEC "${program}")
  set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${TANDREL_ENTRY_DATADIR}/applications/tandrel-${name}.desktop")
  message(STATUS "Installing: ${entry}")
  configure_file("${TANDREL_ENTRY_SOURCE_DIR}/tandrel-${name}.desktop.in" "${entry}" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
endforeach()


# Run by cmake --install (and so by cpack): what only a system install, the
# prefix /usr as the package has it, gets:
#   /etc/vimbra/Vimbra.INI  the administrator's settings, a configuration
#                           file the package manager keeps through upgrades;
#   /usr/sbin/vimbra-class-journal-setup
#                           scripts/class-journal-setup, for the class
#                           journal server's administrator, calling the
#                           installed program /usr/bin/vimbra.
# An install into a user's own prefix has neither: its settings are beside
# the program, and the script runs from the source tree.
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  return()
endif()
set(source ${CMAKE_CURRENT_LIST_DIR}/..)
# (file(INSTALL) puts DESTDIR before the destination itself; file(WRITE)
# is given it)
file(INSTALL ${source}/packaging/Vimbra.INI DESTINATION /etc/vimbra
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(root "$ENV{DESTDIR}")

file(READ ${source}/scripts/class-journal-setup script)
set(looked_up [[program=${VIMBRA:-}]])
set(installed_program [[program=${VIMBRA:-/usr/bin/vimbra}]])
string(REPLACE "${looked_up}" "${installed_program}" installed "${script}")
string(REPLACE "#   class-journal-setup [--database NAME] [--learner-password PW]\n#                       [--teacher"
               "#   vimbra-class-journal-setup [--database NAME] [--learner-password PW]\n#                              [--teacher"
               installed "${installed}")
if(installed STREQUAL script)
  message(FATAL_ERROR "scripts/class-journal-setup: no line ${looked_up} to point at /usr/bin/vimbra")
endif()
set(target "${root}/usr/sbin/vimbra-class-journal-setup")
message(STATUS "Installing: ${target}")
file(WRITE "${target}" "${installed}")
file(CHMOD "${target}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                   WORLD_READ WORLD_EXECUTE)

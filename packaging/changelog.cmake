# Reads packaging/changelog, a Debian changelog, newest entry first:
#
#   vimbra (1.1.0.2-1) unstable; urgency=medium
#
#     * what changed, in lines of their own
#
#    -- Name <address>  Fri, 11 Dec 2026 12:00:00 +0000
#
# and sets, from the top entry,
#   VIMBRA_UPSTREAM_VERSION  1.1.0.2 (the program's version)
#   VIMBRA_DEBIAN_REVISION   1
#   VIMBRA_RELEASE_DATE      2026-12-11 (its date, UTC)
# and, from every entry, VIMBRA_RELEASES_XML: the AppStream <release>
# elements, one per upstream version, newest first, each dated by the first
# entry that brought that version and described by its changes.
set(vimbra_changelog ${CMAKE_CURRENT_LIST_DIR}/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${vimbra_changelog})
file(STRINGS ${vimbra_changelog} vimbra_changelog_lines ENCODING UTF-8)

set(vimbra_versions)
set(vimbra_entry_version)
set(vimbra_changes)
foreach(line IN LISTS vimbra_changelog_lines)
  if(line MATCHES "^vimbra \\(([0-9][0-9.]*)-([0-9][0-9a-z.+~]*)\\) [a-z-]+; urgency=[a-z]+$")
    set(vimbra_entry_version ${CMAKE_MATCH_1})
    set(vimbra_changes)
    if(NOT DEFINED VIMBRA_UPSTREAM_VERSION)
      set(VIMBRA_UPSTREAM_VERSION ${CMAKE_MATCH_1})
      set(VIMBRA_DEBIAN_REVISION ${CMAKE_MATCH_2})
    endif()
  elseif(line MATCHES "^vimbra ")
    message(FATAL_ERROR "packaging/changelog: not an entry's first line: ${line}")
  elseif(line MATCHES "^  \\* (.*)$")
    # (a ";" would split the list of changes: held as <semicolon> meanwhile)
    string(REPLACE ";" "<semicolon>" change "${CMAKE_MATCH_1}")
    list(APPEND vimbra_changes "${change}")
  elseif(line MATCHES "^    ([^ ].*)$" AND vimbra_changes)
    # A change continued on the next line.
    list(POP_BACK vimbra_changes last)
    string(REPLACE ";" "<semicolon>" change "${CMAKE_MATCH_1}")
    list(APPEND vimbra_changes "${last} ${change}")
  elseif(line MATCHES "^ -- .+>  ([A-Z][a-z][a-z], [0-9][0-9]? [A-Z][a-z][a-z] [0-9][0-9][0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9] [-+][0-9][0-9][0-9][0-9])$")
    if(NOT vimbra_entry_version)
      message(FATAL_ERROR "packaging/changelog: a sign-off line without an entry: ${line}")
    endif()
    # Its day in UTC, as dpkg-parsechangelog's Timestamp gives it.
    execute_process(COMMAND date -u -d "${CMAKE_MATCH_1}" +%F
                    OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_VARIABLE date_error RESULT_VARIABLE date_failed)
    if(date_failed)
      message(FATAL_ERROR "packaging/changelog: not a date: ${CMAKE_MATCH_1} (${date_error})")
    endif()
    if(NOT DEFINED VIMBRA_RELEASE_DATE)
      set(VIMBRA_RELEASE_DATE ${date})
    endif()
    # One release per upstream version: an older entry of the same version
    # (an earlier revision) dates it and adds its changes.
    string(REPLACE "." "_" key ${vimbra_entry_version})
    if(NOT key IN_LIST vimbra_versions)
      list(APPEND vimbra_versions ${key})
      set(vimbra_release_${key}_changes)
    endif()
    set(vimbra_release_${key}_date ${date})
    list(APPEND vimbra_release_${key}_changes ${vimbra_changes})
    set(vimbra_entry_version)
  elseif(line MATCHES "^ -- ")
    message(FATAL_ERROR "packaging/changelog: a sign-off line not as Debian writes it: ${line}")
  endif()
endforeach()
if(NOT DEFINED VIMBRA_UPSTREAM_VERSION OR NOT DEFINED VIMBRA_RELEASE_DATE)
  message(FATAL_ERROR "packaging/changelog: no entry with a version and a date at the top")
endif()

set(VIMBRA_RELEASES_XML)
foreach(key IN LISTS vimbra_versions)
  string(REPLACE "_" "." version ${key})
  string(APPEND VIMBRA_RELEASES_XML
         "    <release version=\"${version}\" date=\"${vimbra_release_${key}_date}\">\n"
         "      <description>\n")
  foreach(change IN LISTS vimbra_release_${key}_changes)
    string(REPLACE "&" "&amp;" change "${change}")
    string(REPLACE "<" "&lt;" change "${change}")
    string(REPLACE ">" "&gt;" change "${change}")
    string(REPLACE "&lt;semicolon&gt;" ";" change "${change}")
    string(APPEND VIMBRA_RELEASES_XML "        <p>${change}</p>\n")
  endforeach()
  string(APPEND VIMBRA_RELEASES_XML "      </description>\n    </release>\n")
endforeach()
string(REGEX REPLACE "\n$" "" VIMBRA_RELEASES_XML "${VIMBRA_RELEASES_XML}")

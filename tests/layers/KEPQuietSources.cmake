# Fails when a source of the client writes a debug or info line outside a
# logging category: such a line reaches the terminal whatever the rules say.
# The libraries' categories are off by default (qCDebug(kep...)).
#
#   cmake -DSOURCE_DIR=<source> -P KEPQuietSources.cmake
set(_kep_folders utils viewing config app basedata resource basecontrols stylecontrols pdfviewer
                 reportengine print edit client)

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}/edit")
  message(FATAL_ERROR "SOURCE_DIR must name the project's source folder")
endif()

set(_kep_files 0)
set(_kep_loud "")
foreach(_kep_folder ${_kep_folders})
  file(GLOB_RECURSE _kep_sources "${SOURCE_DIR}/${_kep_folder}/*.h"
       "${SOURCE_DIR}/${_kep_folder}/*.cpp")
  foreach(_kep_source ${_kep_sources})
    math(EXPR _kep_files "${_kep_files} + 1")
    file(STRINGS "${_kep_source}" _kep_lines REGEX "(^|[^A-Za-z_])q(Debug|Info)[ \t]*\\(")
    foreach(_kep_line ${_kep_lines})
      file(RELATIVE_PATH _kep_shown "${SOURCE_DIR}" "${_kep_source}")
      string(STRIP "${_kep_line}" _kep_line)
      list(APPEND _kep_loud "${_kep_shown}: ${_kep_line}")
    endforeach()
  endforeach()
endforeach()

message(STATUS "judged ${_kep_files} sources of the client")
# The client has some 450 sources; far fewer means the folders
# were not found.
if(_kep_files LESS 400)
  message(FATAL_ERROR "only ${_kep_files} sources found under ${SOURCE_DIR}")
endif()
if(_kep_loud)
  string(REPLACE ";" "\n  " _kep_loud "${_kep_loud}")
  message(FATAL_ERROR "debug lines outside a logging category:\n  ${_kep_loud}")
endif()

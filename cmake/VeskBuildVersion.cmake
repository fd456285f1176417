# The program's version, worked out at configure time: the year, month and day of the source tree's
# last commit and, as the build number, the number of commits in its history. A tree without history
# (an exported copy) takes the configure date and the build number 0. VESK_BUILD_NUMBER, when set,
# is the build number whatever the history says.
#
# Sets VESK_VERSION_YEAR, VESK_VERSION_MONTH, VESK_VERSION_DAY and VESK_VERSION_BUILD.
set(VESK_BUILD_NUMBER "" CACHE STRING "The program's build number (empty: the number of commits of the source tree)")

find_package(Git QUIET)
set(vesk_commit_count "")
set(vesk_commit_date "")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-list --count HEAD
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} RESULT_VARIABLE vesk_git_failed
    OUTPUT_VARIABLE vesk_commit_count OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT vesk_git_failed)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%cd --date=format:%Y-%m-%d
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE vesk_commit_date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    # A new commit configures again, so that the number follows the history.
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --absolute-git-dir
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE vesk_git_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(EXISTS "${vesk_git_dir}/logs/HEAD")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${vesk_git_dir}/logs/HEAD")
    endif()
  else()
    set(vesk_commit_count "")
  endif()
endif()

if(NOT VESK_BUILD_NUMBER STREQUAL "")
  set(VESK_VERSION_BUILD "${VESK_BUILD_NUMBER}")
elseif(vesk_commit_count MATCHES "^[0-9]+$")
  set(VESK_VERSION_BUILD "${vesk_commit_count}")
else()
  set(VESK_VERSION_BUILD 0)
endif()
# The record holds each part in 16 bits.
if(NOT VESK_VERSION_BUILD MATCHES "^[0-9]+$" OR VESK_VERSION_BUILD GREATER 65535)
  message(FATAL_ERROR "The build number must be a whole number from 0 to 65535, not \"${VESK_VERSION_BUILD}\"")
endif()

if(NOT vesk_commit_date MATCHES "^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
  string(TIMESTAMP vesk_commit_date "%Y-%m-%d" UTC)
endif()
string(REPLACE "-" ";" vesk_date_parts "${vesk_commit_date}")
list(GET vesk_date_parts 0 VESK_VERSION_YEAR)
list(GET vesk_date_parts 1 VESK_VERSION_MONTH)
list(GET vesk_date_parts 2 VESK_VERSION_DAY)
# Without leading zeros: C++ would read "08" as an octal number.
math(EXPR VESK_VERSION_MONTH "${VESK_VERSION_MONTH}")
math(EXPR VESK_VERSION_DAY "${VESK_VERSION_DAY}")
math(EXPR VESK_VERSION_BUILD "${VESK_VERSION_BUILD}")

# Run by cpack once it has installed the packages' files into its staging folder, before it packs
# them (CPACK_PRE_BUILD_SCRIPTS). Installing makes the folders on the way with the packager's umask
# (CMake 3.25 does so whatever CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS says): under "umask 077"
# the packages would install a program that no other user can reach. Every folder becomes 0755;
# files keep the modes their install rules give them.
if(NOT IS_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}")
  message(FATAL_ERROR "cpack names no staging folder: \"${CPACK_TEMPORARY_DIRECTORY}\"")
endif()
file(CHMOD_RECURSE "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

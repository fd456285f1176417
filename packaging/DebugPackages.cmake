# Run by cpack once it has made the packages (CPACK_POST_BUILD_SCRIPTS). CPack writes the md5sums of
# a -dbgsym package with the build folder's absolute path before each file, which dpkg --verify cannot
# check and which differs from one build folder to another, and gives the package no documentation.
# Each .ddeb is unpacked and packed again with its md5sums as dpkg writes them (paths from the root)
# and with /usr/share/doc/<package>-dbgsym a link to the main package's folder, as Debian's own
# debug packages have it. Folders are 0755 and files 0644 whatever the umask, and every date is
# clamped to the one the package was made with, so that packing twice gives the same bytes.
find_program(VESK_DPKG_DEB dpkg-deb REQUIRED)
find_program(VESK_AR ar REQUIRED)

function(vesk_repack_debug_package package_file)
  set(tree "${package_file}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND ${VESK_DPKG_DEB} --raw-extract "${package_file}" "${tree}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dpkg-deb could not unpack ${package_file}")
  endif()
  file(STRINGS "${tree}/DEBIAN/control" name_line REGEX "^Package: ")
  string(REGEX REPLACE "^Package: " "" name "${name_line}")
  string(REGEX REPLACE "-dbgsym$" "" main "${name}")
  if(name STREQUAL main)
    message(FATAL_ERROR "${package_file} is no -dbgsym package: ${name}")
  endif()
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(date "$ENV{SOURCE_DATE_EPOCH}")
  else()
    file(TIMESTAMP "${tree}/DEBIAN/control" date "%s" UTC)
  endif()

  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${tree}" "${tree}/*")
  list(FILTER files EXCLUDE REGEX "^DEBIAN/")
  list(SORT files)
  set(sums "")
  foreach(file IN LISTS files)
    if(NOT IS_SYMLINK "${tree}/${file}")
      file(MD5 "${tree}/${file}" sum)
      string(APPEND sums "${sum}  ${file}\n")
    endif()
  endforeach()
  file(WRITE "${tree}/DEBIAN/md5sums" "${sums}")
  file(MAKE_DIRECTORY "${tree}/usr/share/doc")
  file(CHMOD_RECURSE "${tree}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
    DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  file(CREATE_LINK "${main}" "${tree}/usr/share/doc/${name}" SYMBOLIC)

  # The compression CPack chose for the package's data.
  execute_process(COMMAND ${VESK_AR} t "${package_file}" OUTPUT_VARIABLE members)
  string(REGEX MATCH "data\\.tar\\.([a-z]+)" data_member "${members}")
  set(compression "${CMAKE_MATCH_1}")
  if(compression STREQUAL "gz")
    set(compression gzip)
  endif()
  file(REMOVE "${package_file}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${date}
    ${VESK_DPKG_DEB} --root-owner-group -Z${compression} --build "${tree}" "${package_file}"
    OUTPUT_QUIET RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dpkg-deb could not pack ${package_file}")
  endif()
  file(REMOVE_RECURSE "${tree}")
endfunction()

set(debug_packages "${CPACK_PACKAGE_FILES}")
list(FILTER debug_packages INCLUDE REGEX "\\.ddeb$")
if(NOT debug_packages)
  message(FATAL_ERROR "cpack made no debug package: ${CPACK_PACKAGE_FILES}")
endif()
foreach(package_file IN LISTS debug_packages)
  vesk_repack_debug_package("${package_file}")
endforeach()

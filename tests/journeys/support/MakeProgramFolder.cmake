# cmake -DBIN=<build/bin> -DFOLDER=<program folder> -P MakeProgramFolder.cmake
# The journeys' program folder, made anew from the build's: every skill set of build/bin/skillsets
# with its plug-ins and personal assistants, and the storage server. Hard links where the build's file system allows them, else copies.
file(REMOVE_RECURSE "${FOLDER}")
file(GLOB_RECURSE placed LIST_DIRECTORIES false RELATIVE "${BIN}" "${BIN}/skillsets/*")
list(APPEND placed Marlobase2)
foreach(file IN LISTS placed)
  get_filename_component(below "${FOLDER}/${file}" DIRECTORY)
  file(MAKE_DIRECTORY "${below}")
  file(CREATE_LINK "${BIN}/${file}" "${FOLDER}/${file}" COPY_ON_ERROR)
endforeach()
file(TOUCH "${FOLDER}/.made")

# cmake -DBIN=<build/bin> -DFOLDER=<program folder> -DCOLLABORATION=<libcollaboration.so> -P MakeProgramFolder.cmake
# The journeys' program folder, made anew as scripts/run puts the program together: every skill set
# of build/bin/skillsets with its plug-ins, the collaboration plug-in among the personal assistants,
# and the storage server. Hard links where the build's file system allows them, else copies.
file(REMOVE_RECURSE "${FOLDER}")
file(GLOB_RECURSE placed LIST_DIRECTORIES false RELATIVE "${BIN}" "${BIN}/skillsets/*")
list(APPEND placed Marlobase2)
foreach(file IN LISTS placed)
  get_filename_component(below "${FOLDER}/${file}" DIRECTORY)
  file(MAKE_DIRECTORY "${below}")
  file(CREATE_LINK "${BIN}/${file}" "${FOLDER}/${file}" COPY_ON_ERROR)
endforeach()
set(assistant "${FOLDER}/skillsets/VSK/VedureraZeraruv/PersonalAssistants/collaboration")
file(MAKE_DIRECTORY "${assistant}")
file(CREATE_LINK "${COLLABORATION}" "${assistant}/libcollaboration.so" COPY_ON_ERROR)
file(TOUCH "${FOLDER}/.made")

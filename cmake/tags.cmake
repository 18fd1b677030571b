# The game's tags are declared once, in the "tags" list of assets/project.json. The scene loader
# checks scene files against that list; code compares against the constants of a header made
# from it (Tags::Player), so a misspelt tag in code does not compile.
#
#   vexlor_generate_tags(TARGET <target> PROJECT_JSON <file>)
#
# writes <build>/generated/core/tags.h before <target> compiles and puts it on the target's
# public include path, so `#include "core/tags.h"` works for the target and whatever links it.
function(vexlor_generate_tags)
  cmake_parse_arguments(ARG "" "TARGET;PROJECT_JSON" "" ${ARGN})
  if(NOT ARG_TARGET OR NOT ARG_PROJECT_JSON)
    message(FATAL_ERROR "vexlor_generate_tags: TARGET and PROJECT_JSON are required")
  endif()
  set(dir "${CMAKE_BINARY_DIR}/generated")
  set(header "${dir}/core/tags.h")
  set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/generate_tags.cmake")
  # The stamp tells the build the list was read; the header itself only changes with the list,
  # so editing project.json for another reason recompiles nothing.
  add_custom_command(
    OUTPUT "${header}.stamp"
    BYPRODUCTS "${header}"
    COMMAND ${CMAKE_COMMAND} -DPROJECT_JSON=${ARG_PROJECT_JSON} -DOUTPUT=${header} -P ${script}
    COMMAND ${CMAKE_COMMAND} -E touch "${header}.stamp"
    DEPENDS "${ARG_PROJECT_JSON}" "${script}"
    COMMENT "Tags from ${ARG_PROJECT_JSON}"
    VERBATIM)
  target_sources(${ARG_TARGET} PRIVATE "${header}" "${header}.stamp")
  target_include_directories(${ARG_TARGET} PUBLIC "${dir}")
endfunction()

# One library per layer of src/, each seeing only the layers below it.
#
# Every layer compiles against an include folder of its own in the build tree that holds links to
# itself and the layers beneath it, so an upward include does not compile; configure also scans
# the sources and names the file and the include that reaches up.

set(VEXLOR_LAYERS "" CACHE INTERNAL "layer targets, lowest first")
set(VEXLOR_LAYER_STAGE ${CMAKE_BINARY_DIR}/layer_include)

# vexlor_layer(NAME <name> DIR <folder under src/> [BELOW <lower layer names>...] [LIBS <libraries>...])
function(vexlor_layer)
  cmake_parse_arguments(L "" "NAME;DIR" "BELOW;LIBS" ${ARGN})
  set(target vexlor_${L_NAME})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${L_DIR}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${L_DIR}/*.h)

  # The folders this layer may include from: its own and every layer below, however far down.
  set(allowed ${L_DIR})
  foreach(below IN LISTS L_BELOW)
    get_property(known GLOBAL PROPERTY VEXLOR_LAYER_ALLOWED_${below})
    if(NOT known)
      message(FATAL_ERROR "layer ${L_NAME}: unknown lower layer '${below}'")
    endif()
    list(APPEND allowed ${known})
  endforeach()
  list(REMOVE_DUPLICATES allowed)

  set(stage ${VEXLOR_LAYER_STAGE}/${L_NAME})
  foreach(dir IN LISTS allowed)
    get_filename_component(parent ${stage}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${stage}/${dir})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${dir} ${stage}/${dir} SYMBOLIC)
    endif()
  endforeach()

  # Name every upward include now, rather than leave it to a compiler error.
  foreach(file IN LISTS sources headers)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" inc "${line}")
      string(REGEX MATCH "^[a-z_]+" top "${inc}")
      if(top STREQUAL "modes")
        string(REGEX MATCH "^modes/[a-z_]+" top "${inc}")
      endif()
      if(EXISTS ${CMAKE_SOURCE_DIR}/src/${inc} AND NOT top IN_LIST allowed)
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${file})
        string(REPLACE ";" ", " shown "${allowed}")
        message(FATAL_ERROR "${rel} includes \"${inc}\": the ${L_NAME} layer may include only ${shown}")
      endif()
    endforeach()
  endforeach()

  set_property(GLOBAL PROPERTY VEXLOR_LAYER_ALLOWED_${L_NAME} ${allowed})
  if(NOT sources)
    return()  # a folder with headers only (or nothing yet) adds no library
  endif()
  add_library(${target} OBJECT ${sources})
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${stage}>)
  target_compile_options(${target} PRIVATE ${VEXLOR_WARNINGS})
  foreach(below IN LISTS L_BELOW)
    if(TARGET vexlor_${below})
      target_link_libraries(${target} PUBLIC vexlor_${below})
    endif()
  endforeach()
  if(L_LIBS)
    target_link_libraries(${target} PUBLIC ${L_LIBS})
  endif()
  set(VEXLOR_LAYERS ${VEXLOR_LAYERS} ${target} CACHE INTERNAL "layer targets, lowest first")
endfunction()

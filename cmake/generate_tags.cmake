# Writes the game's tag constants from the "tags" list of a project file.
#   cmake -DPROJECT_JSON=assets/project.json -DOUTPUT=build/generated/core/tags.h -P generate_tags.cmake
# The header is rewritten only when its text changes.
cmake_minimum_required(VERSION 3.25)

file(READ "${PROJECT_JSON}" project)
string(JSON kind ERROR_VARIABLE error TYPE "${project}" tags)
if(error OR NOT kind STREQUAL "ARRAY")
  message(FATAL_ERROR "${PROJECT_JSON}: tags: expected a list of tag names")
endif()
string(JSON count LENGTH "${project}" tags)

set(lines "")
set(all "")
set(seen "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON tag GET "${project}" tags ${i})
    string(JSON kind TYPE "${project}" tags ${i})
    if(NOT kind STREQUAL "STRING" OR tag STREQUAL "")
      message(FATAL_ERROR "${PROJECT_JSON}: tags[${i}]: expected a tag name")
    endif()
    string(MAKE_C_IDENTIFIER "${tag}" name)
    if(name IN_LIST seen)
      message(FATAL_ERROR "${PROJECT_JSON}: tags[${i}]: \"${tag}\" is declared twice (or clashes with another tag as ${name})")
    endif()
    list(APPEND seen "${name}")
    string(APPEND lines "inline constexpr std::string_view ${name} = \"${tag}\";\n")
    string(APPEND all "    ${name},\n")
  endforeach()
endif()

set(text "// Generated from assets/project.json at build time: declare a tag there, not here.
#pragma once
#include <string_view>

namespace Tags {

${lines}
// Every declared tag, in the order of the project file.
inline constexpr std::string_view All[] = {
${all}};

}  // namespace Tags
")

set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()

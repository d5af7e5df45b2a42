# Warnings for our own code: on, and treated as errors.
function(tapcrawl_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()

# A layer of the game: every .cpp under src/<DIR> (not recursive; several DIRS
# may form one layer) becomes one static library named tapcrawl_<name>.
# Headers are included as "<DIR>/X.h".
function(tapcrawl_module name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  if(NOT sources)
    # A layer of headers only.
    add_library(tapcrawl_${name} INTERFACE)
    target_include_directories(tapcrawl_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(tapcrawl_${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(tapcrawl_${name} STATIC ${sources})
  target_include_directories(tapcrawl_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(tapcrawl_${name} PUBLIC ${ARG_DEPS})
  target_compile_definitions(tapcrawl_${name} PUBLIC
    TAPCRAWL_VERSION="${PROJECT_VERSION}"
    TAPCRAWL_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  tapcrawl_warnings(tapcrawl_${name})
endfunction()

# Libraries of one layer that call each other: each links to all the others.
function(tapcrawl_link_cycle)
  foreach(target ${ARGN})
    foreach(other ${ARGN})
      if(NOT target STREQUAL other)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY")
          target_link_libraries(${target} INTERFACE ${other})
        else()
          target_link_libraries(${target} PUBLIC ${other})
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

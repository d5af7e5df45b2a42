# Warnings for our own code: on, and treated as errors.
function(tapcrawl_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()

# A layer of the game: every .cpp under src/<DIR> (not recursive) becomes one
# static library named tapcrawl_<name>. Headers are included as "<DIR>/X.h".
function(tapcrawl_module name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${ARG_DIR}/*.cpp)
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

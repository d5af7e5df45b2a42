# The release build (link-time optimised, the `release` preset) is also
# optimised with a profile of the rules at work: before the game's code is
# compiled, a copy of the simulator built with counters plays bot runs, and
# the compiler then lays out branches, inlines and unrolls by what those runs
# did. A turn costs about a tenth less than with the link step alone;
# outcomes are the same, since the profile changes only how the code is
# arranged.
#
# The training build lives in the build tree's profile/training/ and is
# brought up to date, and the runs played again, whenever a source changes:
# minutes after any edit, which is why everyday builds go without it.
# Code the runs never reached (the window, the server, the tests) is compiled
# as without a profile.
option(TAPCRAWL_PGO "Optimise the link-time-optimised build with a profile of bot runs" OFF)
# Set only in the training build: where its programs write their counts.
set(TAPCRAWL_PGO_COUNTS "" CACHE PATH "Directory the training build writes its profile counts to")
mark_as_advanced(TAPCRAWL_PGO_COUNTS)

# Counts are filed by object path relative to the build tree, so that the
# training build's counts are found by the main build's objects.
if(TAPCRAWL_PGO_COUNTS)
  add_compile_options(-fprofile-generate=${TAPCRAWL_PGO_COUNTS} -fprofile-update=single
                      -fprofile-prefix-path=${CMAKE_BINARY_DIR})
  add_link_options(-fprofile-generate=${TAPCRAWL_PGO_COUNTS})
elseif(TAPCRAWL_PGO AND CMAKE_INTERPROCEDURAL_OPTIMIZATION)
  set(profile_dir ${CMAKE_BINARY_DIR}/profile)
  set(profile_stamp ${profile_dir}/trained.stamp)
  file(GLOB_RECURSE trained_sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/tools/sim/*.cpp)
  add_custom_command(OUTPUT ${profile_stamp}
    COMMAND ${CMAKE_COMMAND}
            -D SOURCE_DIR=${PROJECT_SOURCE_DIR}
            -D TRAINING_DIR=${profile_dir}/training
            -D COUNTS_DIR=${profile_dir}/counts
            -D STAMP=${profile_stamp}
            -D GENERATOR=${CMAKE_GENERATOR}
            -D BUILD_TYPE=${CMAKE_BUILD_TYPE}
            -D CXX_COMPILER=${CMAKE_CXX_COMPILER}
            -D CXX_FLAGS=${CMAKE_CXX_FLAGS}
            -D MIMALLOC=${TAPCRAWL_MIMALLOC}
            -P ${PROJECT_SOURCE_DIR}/cmake/TrainProfile.cmake
    DEPENDS ${trained_sources} ${PROJECT_SOURCE_DIR}/cmake/TrainProfile.cmake
            ${PROJECT_SOURCE_DIR}/CMakeLists.txt ${PROJECT_SOURCE_DIR}/cmake/TapcrawlModule.cmake
    COMMENT "Playing bot runs for the optimisation profile"
    USES_TERMINAL VERBATIM)
  add_custom_target(tapcrawl_profile DEPENDS ${profile_stamp})
  add_compile_options(-fprofile-use=${profile_dir}/counts -fprofile-partial-training -Wno-missing-profile
                      -fprofile-prefix-path=${CMAKE_BINARY_DIR})
  # With the profile, the link step inlines deeper and warns of a read past
  # the number buffer in NumberText::Set on a path to_chars never takes.
  add_link_options(-Wno-stringop-overread)
  set(TAPCRAWL_PROFILE_TARGET tapcrawl_profile)
endif()

# Every target that compiles code waits for the profile: call once, after the
# last target is declared.
function(tapcrawl_wait_for_profile)
  if(NOT TAPCRAWL_PROFILE_TARGET)
    return()
  endif()
  set(directories ${PROJECT_SOURCE_DIR})
  while(directories)
    list(POP_FRONT directories directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
        add_dependencies(${target} ${TAPCRAWL_PROFILE_TARGET})
      endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    list(APPEND directories ${subdirectories})
  endwhile()
endfunction()

# Builds the simulator with profile counters and plays the runs whose counts
# the optimised build is compiled with (see ProfileGuided.cmake).
# Run as a script: cmake -D SOURCE_DIR=... -D TRAINING_DIR=... -D COUNTS_DIR=...
#   -D STAMP=... -D GENERATOR=... -D BUILD_TYPE=... -D CXX_COMPILER=...
#   -D CXX_FLAGS=... -D MIMALLOC=... -P TrainProfile.cmake

# The training build compiles with the main build's options, so that the
# counts match the code the main build compiles.
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${TRAINING_DIR} -G ${GENERATOR}
          -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
          -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
          -DCMAKE_CXX_FLAGS=${CXX_FLAGS}
          -DTAPCRAWL_LTO=ON
          -DTAPCRAWL_MIMALLOC=${MIMALLOC}
          -DTAPCRAWL_BUILD_TESTS=OFF
          -DTAPCRAWL_BUILD_BENCH=OFF
          -DTAPCRAWL_PGO_COUNTS=${COUNTS_DIR}
  OUTPUT_QUIET
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${TRAINING_DIR} --target tapcrawl-sim
  COMMAND_ERROR_IS_FATAL ANY)

# Counts add up from run to run: the old ones go first, and with them any
# left by an older build of the same files.
file(REMOVE_RECURSE ${COUNTS_DIR})
# The greedy bot plays like a player, fights, buys and uses its skills; the
# random bot reaches the refusals and odd choices a player also makes.
foreach(bot greedy random)
  execute_process(
    COMMAND ${TRAINING_DIR}/tapcrawl-sim run --runs 300 --bot ${bot} --seed 1 --jobs 1
    OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(TOUCH ${STAMP})

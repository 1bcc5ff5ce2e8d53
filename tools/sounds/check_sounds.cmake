# Regenerates the sounds into a scratch folder and compares them with the committed ones.
# cmake -DGENERATOR=<make_sounds> -DSHIPPED=<res/data> -DSCRATCH=<dir> -P check_sounds.cmake
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND ${GENERATOR} ${SCRATCH} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "make_sounds failed: ${result}")
endif()
# Every sound file the generator writes, and every one shipped, must be in both folders.
file(GLOB made RELATIVE ${SCRATCH} ${SCRATCH}/*)
file(GLOB shipped RELATIVE ${SHIPPED} ${SHIPPED}/*.WAV ${SHIPPED}/*.MID)
list(APPEND made ${shipped})
list(REMOVE_DUPLICATES made)
foreach(name ${made})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${name} ${SHIPPED}/${name}
    RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${name} differs from the generator's output; run make_sounds res/data")
  endif()
endforeach()

# Regenerates the sample game into SCRATCH with GENERATOR and fails unless SCRATCH and EXAMPLES
# hold the same files with the same bytes.
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${GENERATOR} -o ${SCRATCH} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "vxmkgame failed with ${rc}")
endif()

file(GLOB made RELATIVE ${SCRATCH} ${SCRATCH}/*)
file(GLOB committed RELATIVE ${EXAMPLES} ${EXAMPLES}/*)
list(SORT made)
list(SORT committed)
if(NOT made STREQUAL committed)
  message(FATAL_ERROR "examples/ holds [${committed}] but the generator writes [${made}]; "
                      "regenerate with: vxmkgame -o examples")
endif()
foreach(name IN LISTS made)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${name} ${EXAMPLES}/${name}
                  RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "examples/${name} differs from the generator's output; "
                        "regenerate with: vxmkgame -o examples")
  endif()
endforeach()
list(LENGTH made count)
message(STATUS "examples/ matches the generator's ${count} files")

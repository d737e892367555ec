# Runs the chart command of examples/README.md on a copy of the sample, as a player would, and
# checks that it draws the joined map without a word on standard error and writes the page the
# README names. With RENDER set the page must also draw in ghostscript; where gs is missing that
# check is skipped (the line says why and how to install it) unless VX_REQUIRE_GHOSTSCRIPT=1.
#   cmake -DCHART=<VXCHART> -DEXAMPLES=<examples> -DSCRATCH=<dir> [-DRENDER=1] -P checkchart.cmake
file(READ ${EXAMPLES}/README.md readme)
if(NOT readme MATCHES "\\.\\./bin/VXCHART ([^\n]*)\n")
  message(FATAL_ERROR "examples/README.md holds no VXCHART command")
endif()
separate_arguments(arguments UNIX_COMMAND "${CMAKE_MATCH_1}")
if(NOT readme MATCHES "The page lands in `build/chart/([^`]*)`")
  message(FATAL_ERROR "examples/README.md does not say where the page lands")
endif()
set(page ${CMAKE_MATCH_1})

file(REMOVE_RECURSE ${SCRATCH})
file(COPY ${EXAMPLES}/ DESTINATION ${SCRATCH})
execute_process(COMMAND ${CHART} ${arguments} WORKING_DIRECTORY ${SCRATCH}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "VXCHART ${arguments} ended with ${rc}:\n${err}")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "VXCHART ${arguments} reported:\n${err}")
endif()
if(NOT EXISTS ${SCRATCH}/${page})
  message(FATAL_ERROR "VXCHART ${arguments} wrote no ${page}")
endif()
file(READ ${SCRATCH}/${page} head LIMIT 15)
if(NOT head STREQUAL "%!PS-Adobe-1.0\n")
  message(FATAL_ERROR "${page} does not start as a PostScript page: ${head}")
endif()

if(RENDER)
  find_program(GS gs)
  if(NOT GS)
    if("$ENV{VX_REQUIRE_GHOSTSCRIPT}" STREQUAL "1")
      message(FATAL_ERROR "ghostscript (gs) not found, but VX_REQUIRE_GHOSTSCRIPT=1")
    endif()
    message("skipped: ghostscript (gs) not found, so the page was not rendered; "
            "install it with: apt-get install ghostscript")
    return()
  endif()
  execute_process(COMMAND ${GS} -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage ${page}
                  WORKING_DIRECTORY ${SCRATCH} RESULT_VARIABLE gsrc OUTPUT_VARIABLE gsout
                  ERROR_VARIABLE gsout)
  if(NOT gsrc EQUAL 0 OR gsout MATCHES "Error:")
    message(FATAL_ERROR "ghostscript cannot draw ${page} (exit ${gsrc}):\n${gsout}")
  endif()
endif()
message(STATUS "the README's chart command wrote ${page}")

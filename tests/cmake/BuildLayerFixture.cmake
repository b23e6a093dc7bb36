# Copies the fixture tree to WORK, optionally puts '#include "REACH_TO"' on the first line of
# REACH_FROM, then configures and builds it. Without a reach the build must succeed; with one
# it must fail, and the compiler must name REACH_FROM, line 1, and the header it cannot see.
file(REMOVE_RECURSE "${WORK}")
file(COPY "${FIXTURE}/" DESTINATION "${WORK}/src")

if(REACH_FROM)
    file(READ "${WORK}/src/${REACH_FROM}" text)
    file(WRITE "${WORK}/src/${REACH_FROM}" "#include \"${REACH_TO}\"\n${text}")
endif()

execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${WORK}/src" -B "${WORK}/build" -G "${GENERATOR}"
        "-DCMAKE_CXX_COMPILER=${CXX}" "-DQM_LAYER_RULE=${LAYER_RULE}"
    RESULT_VARIABLE configured OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT configured EQUAL 0)
    message(FATAL_ERROR "The fixture does not configure:\n${log}")
endif()

execute_process(
    COMMAND "${CMAKE_COMMAND}" --build "${WORK}/build"
    RESULT_VARIABLE built OUTPUT_VARIABLE log ERROR_VARIABLE log)

if(NOT REACH_FROM)
    if(NOT built EQUAL 0)
        message(FATAL_ERROR "The fixture does not build:\n${log}")
    endif()
    message(STATUS "The fixture builds.")
    return()
endif()

if(built EQUAL 0)
    message(FATAL_ERROR "${REACH_FROM} includes ${REACH_TO}, and the fixture still builds.")
endif()

string(FIND "${log}" "${REACH_FROM}:1:" namesFileAndLine)
string(FIND "${log}" "${REACH_TO}: No such file" namesHeader)
if(namesFileAndLine EQUAL -1 OR namesHeader EQUAL -1)
    message(FATAL_ERROR "The build failed, but not at the include of ${REACH_TO} in ${REACH_FROM}:\n${log}")
endif()
message(STATUS "The build fails at ${REACH_FROM}, line 1, as it should.")

# Runs one xmltool command that writes a file and compares that file byte for byte.
# -DCOMMAND=<;-list> -DOUTPUT=file -DEXPECTED=file
file(REMOVE "${OUTPUT}")
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "exit code ${code}\n${out}\n${err}")
endif()
file(READ "${OUTPUT}" written HEX)
file(READ "${EXPECTED}" expected HEX)
if(NOT written STREQUAL expected)
    message(FATAL_ERROR "${OUTPUT} differs from ${EXPECTED}")
endif()

cmake_minimum_required(VERSION 3.20)
# A tool answers --help with its usage on stdout and exit code 0, and rejects an option it does
# not know with a message on stderr and exit code 1.
# -DCOMMAND=<;-list: the emulator, if any, and the tool>
execute_process(COMMAND ${COMMAND} --help RESULT_VARIABLE code OUTPUT_VARIABLE out
    ERROR_VARIABLE err TIMEOUT 60)
if(NOT code EQUAL 0 OR NOT out MATCHES "^usage: " OR NOT err STREQUAL "")
    message(FATAL_ERROR "--help: exit code ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
execute_process(COMMAND ${COMMAND} --no-such-option RESULT_VARIABLE code OUTPUT_VARIABLE out
    ERROR_VARIABLE err TIMEOUT 60)
if(NOT code EQUAL 1 OR NOT err MATCHES "--no-such-option" OR NOT out STREQUAL "")
    message(FATAL_ERROR "--no-such-option: exit code ${code}\nstdout: ${out}\nstderr: ${err}")
endif()

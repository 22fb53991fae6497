# Test, benchmark and fuzz-target helpers. Windows test executables run under Wine through
# CMAKE_CROSSCOMPILING_EMULATOR (see the toolchain files).

include(GoogleTest)

set(GUIDE_GOOGLETEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest sources (Debian's googletest package)")

macro(guide_add_googletest)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    add_subdirectory("${GUIDE_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
    # GoogleTest's own sources are not ours to hold to -Werror.
    foreach(target gtest gtest_main gmock gmock_main)
        if(TARGET ${target})
            target_compile_options(${target} PRIVATE -w)
        endif()
    endforeach()
endmacro()

# guide_add_test(NAME SOURCES ... [LIBS ...] [LABELS ...] [GUI] [RESOURCE_LOCK name ...]
#                [ENVIRONMENT VAR=value ...] [FIXTURES_REQUIRED fixture ...])
# GUI marks tests that need a display (windows, layered updates); scripts/test provides one.
# RESOURCE_LOCK keeps the cases from running at the same time as others with one of the same
# locks (a system-wide name they take, for instance). ENVIRONMENT is set for every case (a
# locale, for instance, which gives a Windows program under Wine its code page).
# FIXTURES_REQUIRED runs the tests that set those fixtures up first (a build the cases start).
function(guide_add_test name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS;LABELS;RESOURCE_LOCK;ENVIRONMENT;FIXTURES_REQUIRED" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
    target_compile_definitions(${name} PRIVATE
        GUIDE_SOURCE_DIR="${PROJECT_SOURCE_DIR}" GUIDE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests")
    set(labels unit ${ARG_LABELS})
    if(ARG_GUI)
        list(APPEND labels gui)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120
        WORKING_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
    # The discovery splits list values of PROPERTIES (two labels become a label and a stray
    # property name, and the properties after them are lost), so the properties are set by a
    # script of ours that CTest reads after the discovered tests.
    set(properties "LABELS [==[${labels}]==] TIMEOUT 120")
    if(ARG_RESOURCE_LOCK)
        string(APPEND properties " RESOURCE_LOCK [==[${ARG_RESOURCE_LOCK}]==]")
    endif()
    if(ARG_ENVIRONMENT)
        string(APPEND properties " ENVIRONMENT [==[${ARG_ENVIRONMENT}]==]")
    endif()
    if(ARG_FIXTURES_REQUIRED)
        string(APPEND properties " FIXTURES_REQUIRED [==[${ARG_FIXTURES_REQUIRED}]==]")
    endif()
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
    file(WRITE "${script}"
        "foreach(test IN LISTS ${name}_TESTS)\n"
        "    set_tests_properties(\"\${test}\" PROPERTIES ${properties})\n"
        "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# guide_add_benchmark(NAME SOURCES ... [LIBS ...]): also registered as a short CTest run so that
# every benchmark keeps building and working; full runs are made by hand.
function(guide_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/bench")
    target_compile_definitions(${name} PRIVATE GUIDE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    add_test(NAME ${name}.brief COMMAND ${name} --benchmark_min_time=0.001)
    set_tests_properties(${name}.brief PROPERTIES LABELS bench TIMEOUT 600
        ENVIRONMENT "GUIDE_BENCH_BRIEF=1")
endfunction()

# guide_add_fuzzer(NAME SOURCES ... [LIBS ...] CORPUS DIR): the CTest run executes every corpus
# input once; long fuzzing sessions are made by hand.
function(guide_add_fuzzer name)
    cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src")
    if(GUIDE_TESTS)
        add_test(NAME ${name}.corpus COMMAND ${name} -runs=0 "${ARG_CORPUS}")
        set_tests_properties(${name}.corpus PROPERTIES LABELS fuzz TIMEOUT 300)
    endif()
endfunction()

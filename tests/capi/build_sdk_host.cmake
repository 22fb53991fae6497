# Installs the SDK of a Windows build into a scratch folder and builds the sample host (C++) and
# a host in C (linking the import library) on their own against it with find_package, as a
# host's developer does; the SDK holds its README and the guide authors' manual:
# cmake -D BUILD=... -D SOURCE=... -D WORK=... -D TOOLCHAIN=... -D MAKE_PROGRAM=...
#       -P build_sdk_host.cmake
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(failed)
        message(FATAL_ERROR "${ARGN}\n${out}")
    endif()
endfunction()

file(REMOVE_RECURSE "${WORK}")
# Stripped, as scripts/package ships it.
run("${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${WORK}/sdk" --component sdk --strip)
run("${CMAKE_COMMAND}" -S "${SOURCE}/examples/host" -B "${WORK}/host" -G Ninja
    "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}"
    "-DCMAKE_PREFIX_PATH=${WORK}/sdk" -DCMAKE_BUILD_TYPE=Release)
run("${CMAKE_COMMAND}" --build "${WORK}/host")
run("${CMAKE_COMMAND}" -S "${SOURCE}/tests/capi/sdk_c_host" -B "${WORK}/c_host" -G Ninja
    "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}"
    "-DCMAKE_PREFIX_PATH=${WORK}/sdk" -DCMAKE_BUILD_TYPE=Release)
run("${CMAKE_COMMAND}" --build "${WORK}/c_host")
foreach(file README.md doc/guide-format.md doc/guide.xsd doc/nine-patch.md)
    if(NOT EXISTS "${WORK}/sdk/${file}")
        message(FATAL_ERROR "the SDK holds no ${file}")
    endif()
endforeach()

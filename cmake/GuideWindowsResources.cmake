# guide_windows_resources(TARGET DESCRIPTION text [PRODUCT]): gives a Windows program the
# manifest every program of ours with windows carries (per-monitor DPI awareness, the common
# controls 6, the supported Windows versions, the user's own rights). PRODUCT adds what a user
# sees of an installed program: the icon and the version resource of "Vorn Guide", whose version
# is the CMake project's.
set(GUIDE_PACKAGING_DIR "${CMAKE_CURRENT_LIST_DIR}/../packaging")

function(guide_windows_resources target)
    if(NOT WIN32)
        return()
    endif()
    cmake_parse_arguments(ARG "PRODUCT" "DESCRIPTION" "" ${ARGN})
    set(version "${PROJECT_VERSION}")
    if(NOT version)
        set(version "0.0.0")
    endif()
    string(REPLACE "." ";" parts "${version}.0.0.0")
    list(SUBLIST parts 0 4 parts)
    list(JOIN parts "." GUIDE_VERSION_QUAD)
    list(JOIN parts "," GUIDE_VERSION_COMMAS)
    set(GUIDE_VERSION_TEXT "${version}")
    set(GUIDE_MANIFEST_NAME "${target}")
    set(GUIDE_MANIFEST_DESCRIPTION "${ARG_DESCRIPTION}")

    set(dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources")
    set(GUIDE_MANIFEST_FILE "${dir}/program.manifest")
    configure_file("${GUIDE_PACKAGING_DIR}/program.manifest.in" "${GUIDE_MANIFEST_FILE}" @ONLY)
    set(GUIDE_RC_PRODUCT "")
    set(depends "${GUIDE_MANIFEST_FILE}")
    if(ARG_PRODUCT)
        set(GUIDE_ICON_FILE "${GUIDE_PACKAGING_DIR}/VornGuide.ico")
        configure_file("${GUIDE_PACKAGING_DIR}/product.rc.in" "${dir}/product.rc" @ONLY)
        file(READ "${dir}/product.rc" GUIDE_RC_PRODUCT)
        list(APPEND depends "${GUIDE_ICON_FILE}")
    endif()
    configure_file("${GUIDE_PACKAGING_DIR}/program.rc.in" "${dir}/program.rc" @ONLY)
    target_sources(${target} PRIVATE "${dir}/program.rc")
    set_source_files_properties("${dir}/program.rc" PROPERTIES OBJECT_DEPENDS "${depends}")
endfunction()

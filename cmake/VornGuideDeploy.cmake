# vorn_guide_deploy(<target> [DLL]): after each build, Guide\Image with the default pictures goes
# beside the target's executable (without it the guide runs but draws nothing); with DLL also
# VornGuide.dll. VORN_GUIDE_PICTURES and VORN_GUIDE_DLL say where they come from.
function(vorn_guide_deploy target)
    cmake_parse_arguments(ARG "DLL" "" "" ${ARGN})
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND "${CMAKE_COMMAND}" -E copy_directory "${VORN_GUIDE_PICTURES}"
                "$<TARGET_FILE_DIR:${target}>/Guide/Image"
        VERBATIM)
    if(ARG_DLL)
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${VORN_GUIDE_DLL}"
                    "$<TARGET_FILE_DIR:${target}>"
            VERBATIM)
    endif()
endfunction()

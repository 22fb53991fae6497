# The SDK that `cmake --install` gives a Windows build (component "sdk"): the C interface
# (include/vorn_guide.h, bin/VornGuide.dll, lib/libVornGuide.dll.a), the C++ interface (the
# headers under include/vorn-guide/ and the whole navigation object in one static library,
# lib/libvorn-guide-navigation.a), the CMake package lib/cmake/VornGuide/ with the targets
# VornGuide::navigation and VornGuide::c, the default pictures under share/vorn-guide/, and for
# the host's developer README.md with the guide authors' manual under doc/.

# Every target the given ones link, and the system libraries among what they link.
function(guide_link_closure out_targets out_libraries)
    set(targets)
    set(libraries)
    set(queue ${ARGN})
    while(queue)
        list(POP_FRONT queue item)
        if(NOT TARGET ${item})
            if(NOT item IN_LIST libraries)
                list(APPEND libraries ${item})
            endif()
            continue()
        endif()
        get_target_property(aliased ${item} ALIASED_TARGET)
        if(aliased)
            set(item ${aliased})
        endif()
        if(item IN_LIST targets)
            continue()
        endif()
        list(APPEND targets ${item})
        get_target_property(type ${item} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(linked ${item} INTERFACE_LINK_LIBRARIES)
        else()
            get_target_property(linked ${item} LINK_LIBRARIES)
        endif()
        if(linked)
            list(APPEND queue ${linked})
        endif()
    endwhile()
    set(${out_targets} ${targets} PARENT_SCOPE)
    set(${out_libraries} ${libraries} PARENT_SCOPE)
endfunction()

# The navigation object with the Windows backend, as hosts link it: in the tree as
# VornGuide::navigation too, so that the sample host names it the same in both places.
add_library(vorn_guide_navigation INTERFACE)
target_link_libraries(vorn_guide_navigation INTERFACE guide_navigation guide_platform_win32)
add_library(VornGuide::navigation ALIAS vorn_guide_navigation)

guide_link_closure(sdk_targets sdk_system_libraries vorn_guide_navigation)
set(sdk_archives)
foreach(target IN LISTS sdk_targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
        list(APPEND sdk_archives ${target})
    endif()
endforeach()

# One archive of all of them, so that a host links one library in no particular order.
set(sdk_archive "${CMAKE_BINARY_DIR}/sdk/libvorn-guide-navigation.a")
set(mri "create ${sdk_archive}\n")
foreach(target IN LISTS sdk_archives)
    string(APPEND mri "addlib $<TARGET_FILE:${target}>\n")
endforeach()
string(APPEND mri "save\nend\n")
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/sdk/navigation.mri" CONTENT "${mri}")
set(sdk_archive_files)
foreach(target IN LISTS sdk_archives)
    list(APPEND sdk_archive_files "$<TARGET_FILE:${target}>")
endforeach()
add_custom_command(OUTPUT "${sdk_archive}"
    COMMAND "${CMAKE_COMMAND}" -E rm -f "${sdk_archive}"
    COMMAND "${CMAKE_AR}" -M < "${CMAKE_BINARY_DIR}/sdk/navigation.mri"
    DEPENDS ${sdk_archives} ${sdk_archive_files} "${CMAKE_BINARY_DIR}/sdk/navigation.mri"
    COMMENT "Joining the navigation object's libraries into one for the SDK")
add_custom_target(vorn_guide_sdk_archive ALL DEPENDS "${sdk_archive}")

# What the package's targets carry: the system libraries, this build's link flags (a bare folder
# is enough to run a host) and the compiler the archive was built with, which hosts must use.
set(VORN_GUIDE_SYSTEM_LIBRARIES "${sdk_system_libraries}")
set(VORN_GUIDE_LINK_OPTIONS "-static;-static-libgcc;-static-libstdc++")
configure_file("${CMAKE_CURRENT_LIST_DIR}/VornGuideConfig.cmake.in"
    "${CMAKE_BINARY_DIR}/sdk/VornGuideConfig.cmake" @ONLY)
# The version file also turns a host of the other bitness away.
include(CMakePackageConfigHelpers)
write_basic_package_version_file("${CMAKE_BINARY_DIR}/sdk/VornGuideConfigVersion.cmake"
    VERSION "${PROJECT_VERSION}" COMPATIBILITY SameMajorVersion)

install(FILES "${PROJECT_SOURCE_DIR}/src/capi/vorn_guide.h" DESTINATION include COMPONENT sdk)
install(TARGETS VornGuide RUNTIME DESTINATION bin COMPONENT sdk ARCHIVE DESTINATION lib COMPONENT sdk)
install(FILES "${sdk_archive}" DESTINATION lib COMPONENT sdk)
# `--strip` leaves archives alone; the joined library's debugging information is most of the
# SDK's size, and a host's developer debugs their own code, so a stripped install drops it too.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/libvorn-guide-navigation.a\"
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR \"stripping the SDK's navigation library failed\")
        endif()
    endif()" COMPONENT sdk)
install(FILES "${CMAKE_BINARY_DIR}/sdk/VornGuideConfig.cmake"
    "${CMAKE_BINARY_DIR}/sdk/VornGuideConfigVersion.cmake"
    "${CMAKE_CURRENT_LIST_DIR}/VornGuideDeploy.cmake"
    DESTINATION lib/cmake/VornGuide COMPONENT sdk)
# The headers of the rooms the host interface reaches; of the backends only the Windows one's
# entry point.
foreach(room navigation desktop image xml text)
    install(DIRECTORY "${PROJECT_SOURCE_DIR}/src/${room}" DESTINATION include/vorn-guide
        COMPONENT sdk FILES_MATCHING PATTERN "*.h"
        PATTERN "cairo" EXCLUDE PATTERN "gdiplus" EXCLUDE)
endforeach()
install(DIRECTORY "${PROJECT_SOURCE_DIR}/src/platform" DESTINATION include/vorn-guide
    COMPONENT sdk FILES_MATCHING PATTERN "*.h"
    PATTERN "sim" EXCLUDE PATTERN "posix" EXCLUDE PATTERN "win32" EXCLUDE)
install(FILES "${PROJECT_SOURCE_DIR}/src/platform/win32/backend.h"
    DESTINATION include/vorn-guide/platform/win32 COMPONENT sdk)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/Guide/Image" DESTINATION share/vorn-guide/Guide
    COMPONENT sdk)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(VORN_GUIDE_SDK_BITNESS "32-bit")
else()
    set(VORN_GUIDE_SDK_BITNESS "64-bit")
endif()
set(VORN_GUIDE_SDK_PROCESSOR "${CMAKE_SYSTEM_PROCESSOR}")
configure_file("${PROJECT_SOURCE_DIR}/packaging/SDK-README.md.in" "${CMAKE_BINARY_DIR}/sdk/README.md"
    @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/sdk/README.md" DESTINATION . COMPONENT sdk)
install(FILES "${PROJECT_SOURCE_DIR}/docs/guide-format.md" "${PROJECT_SOURCE_DIR}/docs/guide.xsd"
    "${PROJECT_SOURCE_DIR}/docs/nine-patch.md" DESTINATION doc COMPONENT sdk)

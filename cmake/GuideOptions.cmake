# Compiler settings shared by every build, and the helpers that add the rooms of the tree.

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")

add_compile_options(-Wall -Wextra -Werror)
if(WIN32)
    # Manifests, icons and version resources.
    enable_language(RC)
    # Large test objects exceed the default COFF section count.
    add_compile_options(-Wa,-mbig-obj)
    add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
    # A bare folder must be enough to run any of our executables.
    add_link_options(-static -static-libgcc -static-libstdc++)
    set(GUIDE_PLATFORM_OS win32)
else()
    set(GUIDE_PLATFORM_OS posix)
endif()

if(GUIDE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()

function(guide_add_rooms)
    foreach(room IN LISTS ARGN)
        if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${room}/CMakeLists.txt")
            add_subdirectory(${room})
        endif()
    endforeach()
endfunction()

# Adds every direct subfolder of DIR that has a CMakeLists.txt, and DIR itself when it has one.
function(guide_add_children dir)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
        add_subdirectory(${dir})
        return()
    endif()
    file(GLOB children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}/${dir}" CONFIGURE_DEPENDS
         "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*/CMakeLists.txt")
    list(SORT children)
    foreach(child IN LISTS children)
        get_filename_component(sub "${child}" DIRECTORY)
        add_subdirectory("${dir}/${sub}")
    endforeach()
endfunction()

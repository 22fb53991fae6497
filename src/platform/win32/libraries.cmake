# System libraries of the Windows backend (oleacc and COM for screen readers), the services of
# the system and the name rules of the profile files.
target_link_libraries(guide_platform_win32 PUBLIC user32 gdi32 kernel32 oleacc ole32 oleaut32 uuid
                                                  guide_platform_os guide_platform_shared)

# System libraries of the Windows backend, and the name rules of the profile files.
target_link_libraries(guide_platform_win32 PUBLIC user32 gdi32 kernel32 shell32 guide_platform_shared)

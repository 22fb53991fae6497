# System libraries of the Windows backend.
target_link_libraries(guide_platform_win32 PUBLIC user32 gdi32 kernel32)

# The services of Windows: code pages with our own GB18030 tables, files, system, profile files,
# font families (GDI enumeration).
set(here "${CMAKE_CURRENT_LIST_DIR}")
target_sources(guide_platform_os_basics PRIVATE
    "${here}/codepage.cpp" "${here}/gb18030.cpp" "${here}/replacing_file.cpp")
target_sources(guide_platform_os PRIVATE
    "${here}/files.cpp" "${here}/font_families.cpp" "${here}/profile.cpp" "${here}/system.cpp"
    "${here}/whole_file.cpp")
target_link_libraries(guide_platform_os PUBLIC kernel32 gdi32 shell32)

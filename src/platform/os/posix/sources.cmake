# The services of Linux: code pages through iconv, files, system, our INI store for profile files,
# font families from fontconfig.
set(here "${CMAKE_CURRENT_LIST_DIR}")
target_sources(guide_platform_os_basics PRIVATE "${here}/codepage.cpp" "${here}/replacing_file.cpp")
target_sources(guide_platform_os PRIVATE
    "${here}/files.cpp" "${here}/font_families.cpp" "${here}/native_path.cpp" "${here}/paths.cpp"
    "${here}/profile.cpp" "${here}/system.cpp")
find_package(PkgConfig REQUIRED)
pkg_check_modules(GUIDE_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
target_link_libraries(guide_platform_os PRIVATE PkgConfig::GUIDE_FONTCONFIG)

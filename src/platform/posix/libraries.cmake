# Libraries of the Linux services: the INI model of the profile store, fontconfig for the font list.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GUIDE_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
target_link_libraries(guide_platform_posix PUBLIC guide_platform_shared PRIVATE PkgConfig::GUIDE_FONTCONFIG)

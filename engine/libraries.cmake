# Libraries the engine links, one block per area.

# render: JPEG pairs through libjpeg-turbo, every other image through stb_image.
find_package(JPEG REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(ravelin PRIVATE JPEG::JPEG PkgConfig::STB)

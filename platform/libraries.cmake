# Libraries the platform backends link, one block per service.

# graphics device: stb_image_write for the headless PNG frames (the GL device loads its
# functions through SDL, so it links no GL library).
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(platform_headless PRIVATE PkgConfig::STB)

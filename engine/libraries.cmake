# Libraries the engine links, one block per area.

# render: JPEG through libjpeg-turbo, PNG through libpng (plain RGBA pictures inflated whole
# with zlib), the other formats through stb_image (its header only: the reader is compiled
# into Render/ImageFile.cpp).
find_package(JPEG REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(PNG16 REQUIRED IMPORTED_TARGET libpng16)
pkg_check_modules(STB REQUIRED stb)
target_include_directories(ravelin PRIVATE ${STB_INCLUDE_DIRS})
target_link_libraries(ravelin PRIVATE JPEG::JPEG PkgConfig::PNG16 ZLIB::ZLIB)
# data: Lua 5.1 for the data scripts, pugixml for strings.xml, utfcpp for UTF-8 to UTF-16.
# Lua is the static archive so that the executables can carry and export its whole C API
# (cmake/LuaExport.cmake); the shared library would leave those symbols outside them.
pkg_check_modules(LUA51 REQUIRED lua5.1)
pkg_get_variable(LUA51_LIBDIR lua5.1 libdir)
find_library(LUA51_STATIC_LIBRARY NAMES liblua5.1.a HINTS ${LUA51_LIBDIR} REQUIRED NO_CACHE)
if(NOT TARGET lua51_static)
  add_library(lua51_static STATIC IMPORTED GLOBAL)
  set_target_properties(lua51_static PROPERTIES
    IMPORTED_LOCATION ${LUA51_STATIC_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES "${LUA51_INCLUDE_DIRS}"
    INTERFACE_LINK_LIBRARIES "m;${CMAKE_DL_LIBS}")
endif()
find_package(pugixml REQUIRED CONFIG)
find_package(utf8cpp REQUIRED CONFIG)
target_link_libraries(ravelin PUBLIC lua51_static PRIVATE pugixml::pugixml utf8cpp)
include(${CMAKE_SOURCE_DIR}/cmake/LuaExport.cmake)

# Sound: Ogg Vorbis decoding.
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)
target_link_libraries(ravelin PUBLIC PkgConfig::VORBISFILE)

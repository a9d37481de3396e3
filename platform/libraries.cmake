# Libraries the platform backends link, one block per service.

# graphics device: zlib's deflate for the headless PNG frames (the GL device loads its
# functions through SDL, so it links no GL library).
find_package(ZLIB REQUIRED)
target_link_libraries(platform_headless PRIVATE ZLIB::ZLIB)

# input: utfcpp for the UTF-16 unit a key typed (SDL hands text over as UTF-8).
find_package(utf8cpp REQUIRED CONFIG)
target_link_libraries(platform_sdl PRIVATE utf8cpp)
target_link_libraries(platform_headless PRIVATE utf8cpp)
target_link_libraries(headless_script PRIVATE utf8cpp)

# audio device: libasound, whose error handler takes the lines it would print while SDL opens
# the card.
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
target_link_libraries(platform_sdl PRIVATE PkgConfig::ALSA)

# window: Xlib for the window's real geometry and its placement where no window manager acts
# on SDL's requests (libx11-dev, which SDL's own development package brings too).
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
target_link_libraries(platform_sdl PRIVATE PkgConfig::X11)

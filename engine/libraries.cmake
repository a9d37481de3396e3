# Libraries the engine links, one block per area.

# Sound: Ogg Vorbis decoding.
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)
target_link_libraries(ravelin PUBLIC PkgConfig::VORBISFILE)

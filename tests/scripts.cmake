# The GL device test talks to SDL and GL through the SDL backend.
if(TARGET test_gfxgl)
  target_link_libraries(test_gfxgl PRIVATE platform_sdl)
  target_include_directories(test_gfxgl PRIVATE ${CMAKE_SOURCE_DIR}/platform)
endif()

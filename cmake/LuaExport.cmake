# The executables carry the whole Lua 5.1 C API and export it, so that native Lua modules
# loaded at run time find it. The shared liblua5.1.so would keep those functions outside the
# executable, so the static archive is linked whole and the list below names what is exported.
set(BRINDLEWICK_LUA_DYNLIST ${CMAKE_CURRENT_LIST_DIR}/lua51-api.dynlist CACHE INTERNAL
  "Dynamic-symbol list of the Lua 5.1 C API")

function(brindlewick_export_lua target)
  get_target_property(lua_archive lua51_static IMPORTED_LOCATION)
  target_link_libraries(${target} PRIVATE lua51_static)
  target_link_options(${target} PRIVATE
    "SHELL:-Wl,--whole-archive ${lua_archive} -Wl,--no-whole-archive"
    "LINKER:--dynamic-list=${BRINDLEWICK_LUA_DYNLIST}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${BRINDLEWICK_LUA_DYNLIST})
endfunction()

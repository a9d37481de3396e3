# Whole-program checks written as scripts.

# The headless runner from outside (on the demo program): its options, exit status and log.
add_test(NAME runner.options_and_exit_status
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/runner.sh $<TARGET_FILE:brindlewick-demo> ${CMAKE_BINARY_DIR}/test-work/runner
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})

# The executables export the whole Lua 5.1 C API.
foreach(exe brindlewick brindlewick-headless)
  if(TARGET ${exe})
    add_test(NAME lua_api_exported.${exe}
      COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check-lua-exports.sh $<TARGET_FILE:${exe}> ${BRINDLEWICK_LUA_DYNLIST})
  endif()
endforeach()

# The GL device test talks to SDL and GL through the SDL backend.
if(TARGET test_gfxgl)
  target_link_libraries(test_gfxgl PRIVATE platform_sdl)
  target_include_directories(test_gfxgl PRIVATE ${CMAKE_SOURCE_DIR}/platform)
endif()

# The animation page through the runner: its keys, and byte-identical frames on two runs.
add_test(NAME runner.animation_page
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/animation_page.sh $<TARGET_FILE:brindlewick-demo>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/animation-page)

# The GUI page through the runner: one click of OK with its looks; a press dragged off clicks nothing.
add_test(NAME runner.gui_page
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/gui_page.sh $<TARGET_FILE:brindlewick-demo>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/gui-page)

# The GUI page's widgets through the runner: slider, check box, list scrolling and a typed name.
add_test(NAME runner.widgets_page
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/widgets_page.sh $<TARGET_FILE:brindlewick-demo>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/widgets-page)

# The particle page through the runner: screenshots of a burst, byte-identical on two runs.
add_test(NAME runner.particle_page
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/particle_page.sh $<TARGET_FILE:brindlewick-demo>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/particle-page)

# The storehouse test level through the runner: hover, selection, filling, upgrade, the window,
# the level kept and brought back, byte-identical frames on two runs.
add_test(NAME runner.storehouse_demo
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/storehouse_demo.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/storehouse-demo $<TARGET_FILE:profile_fixture>)

# The storehouse window on level 21 through the runner: a Cancel, a purchase through the buy
# page's question, the sale by OK and the buyer sent at once; byte-identical frames on two runs.
add_test(NAME runner.level21_storehouse
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/level21_storehouse.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/level21-storehouse $<TARGET_FILE:profile_fixture>)

# Level 1 through the runner on log lines: the demonstration's screenshots on two fresh data
# folders, the map's cup on a second run, and a level file in place of the menu.
add_test(NAME runner.level_run
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/level_run.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/level-run)

# The entities test level through the runner on log lines: its screenshots on two runs and the
# level kept and brought back.
add_test(NAME runner.entities_run
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/entities_run.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/entities-run $<TARGET_FILE:profile_fixture>)

# The shop test level through the runner: a sale from both boxes, a refusal after a
# theft, a shop and a box upgrade, byte-identical frames on two runs.
add_test(NAME runner.shop_demo
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/shop_demo.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/shop-demo $<TARGET_FILE:profile_fixture>)

# The HUD's portrait queue on the shop test level: at rest, hovered and one step
# forward, byte-identical frames on two runs.
add_test(NAME runner.portraits_run
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/portraits_run.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/portraits-run $<TARGET_FILE:profile_fixture>)
set_tests_properties(runner.portraits_run PROPERTIES
  ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-work/data-home/runner.portraits_run")

# Level 1 from a fresh data folder: a harvest taken from the storehouse window is bought and
# carried out, byte-identical frames on two runs.
add_test(NAME runner.level1_sale
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/level1_sale.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/level1-sale)
set_tests_properties(runner.level1_sale PROPERTIES
  ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-work/data-home/runner.level1_sale")

# The buyers test level through the runner: a refusal to climb and the way back, the
# stops of the sleeper and the professor, a full queue and a sale, byte-identical frames on two runs.
add_test(NAME runner.buyers_demo
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/buyers_demo.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/buyers-demo $<TARGET_FILE:profile_fixture>)

# Level 1 with its real buyers through the runner: carrots to the shop, a buyer served and leaving.
add_test(NAME runner.buyers_level1
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/buyers_level1.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/buyers-level1)

# No script's run touches the user's own files: each gets a per-user data folder of its own.
foreach(script_test runner.options_and_exit_status runner.animation_page runner.gui_page runner.widgets_page
    runner.particle_page runner.level_run runner.entities_run runner.storehouse_demo runner.level21_storehouse
    runner.shop_demo runner.buyers_demo runner.buyers_level1)
  set_tests_properties(${script_test} PROPERTIES
    ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-work/data-home/${script_test}")
endforeach()

# The rope test level through the runner: a bought rope, its upgrades and the route preview,
# byte-identical frames on two runs.
add_test(NAME runner.rope_run
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/rope_run.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/rope-run $<TARGET_FILE:profile_fixture>)
set_tests_properties(runner.rope_run PROPERTIES
  ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-work/data-home/runner.rope_run")

# The garden test level through the runner: two crops from the order to the storehouse and the
# gardener dismissed, byte-identical frames on two runs.
add_test(NAME runner.garden_demo
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/garden_demo.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/garden-demo $<TARGET_FILE:profile_fixture>)
set_tests_properties(runner.garden_demo PROPERTIES
  ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-work/data-home/runner.garden_demo")

# Levels from the map's list through the runner: levels 1, 3 and 67 from their files on two runs,
# and a cut-short level file that leaves the map with its notice.
add_test(NAME runner.levels_run
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/levels_run.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/levels-run $<TARGET_FILE:profile_fixture>)
set_tests_properties(runner.levels_run PROPERTIES
  ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-work/data-home/runner.levels_run")

# The two production test levels through the runner: a site bought, its worker hired, an upgrade,
# an order of two products, the work and the worker's sale, byte-identical frames on two runs.
add_test(NAME runner.production_demo
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/production_demo.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/production-demo $<TARGET_FILE:profile_fixture>)
set_tests_properties(runner.production_demo PROPERTIES
  ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-work/data-home/runner.production_demo")

# The characters test level through the runner: the figure gallery, two walkers over a ladder, a
# rope and a teleport, the path preview, a money label and game effects, byte-identical frames on
# two runs, each animation set loaded once.
add_test(NAME runner.characters_demo
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/characters_demo.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/characters-demo $<TARGET_FILE:profile_fixture>)
set_tests_properties(runner.characters_demo PROPERTIES
  ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-work/data-home/runner.characters_demo")


# Level 1's hints through the runner: the garden bed's and the well's framed hints after their
# delay, byte-identical frames on two runs.
add_test(NAME runner.hints_run
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/hints_run.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/hints-run)
set_tests_properties(runner.hints_run PROPERTIES
  ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-work/data-home/runner.hints_run")

# The HUD through the runner: levels 1, 4 and 5 with their sub-panels, tabs, pause window and goal
# table, and level 1's clock and medal, byte-identical frames on two runs.
add_test(NAME runner.hud_run
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/hud_run.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/hud-run $<TARGET_FILE:profile_fixture>)
set_tests_properties(runner.hud_run PROPERTIES
  ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-work/data-home/runner.hud_run")
# The gardener of level 1 from the map and the boys of the production test levels through the
# runner on log lines, byte-identical frames on two runs.
add_test(NAME runner.workers_run
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/workers_run.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/workers-run $<TARGET_FILE:profile_fixture>)
set_tests_properties(runner.workers_run PROPERTIES
  ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-work/data-home/runner.workers_run")

# Level 3's thief through the runner on log lines: released into his bush, walking, caged by
# quick clicks and caught, his bag taken in the air; byte-identical frames on two fresh folders.
add_test(NAME runner.thieves_run
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/thieves_run.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/thieves-run $<TARGET_FILE:profile_fixture>)

# The fairies of both production test levels through the runner: an order, her flights, the door
# over her and the product stored, byte-identical frames on two runs.
add_test(NAME runner.fairy_run
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/fairy_run.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/fairy-run $<TARGET_FILE:profile_fixture>)
set_tests_properties(runner.fairy_run PROPERTIES
  ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-work/data-home/runner.fairy_run")

# Level 1's tutorial through the runner: its steps in turn, the held clock, and the saved level
# continued on its tip; byte-identical frames on two runs.
add_test(NAME runner.tutorial_run
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/tutorial_run.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/tutorial-run)

# The game windows through the runner: options, intro, tasks window, pause menu, settings,
# restart question, main menu and exit on a fresh data folder, then the intro left to end by
# itself; byte-identical frames on two runs.
add_test(NAME runner.pause_run
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/pause_run.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/pause-run)

# The main menu and its windows through the runner on an empty data home: the first-run form,
# the player windows, about, achievements, the exit question, the wind wheel and the branch;
# byte-identical frames on two runs.
add_test(NAME runner.menu_tour
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/menu_tour.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/menu-tour)

# The menu's rewards through the runner on a profile_fixture home with two achievements earned
# and unseen: both fade in one after the other, and the first level start pops their cards.
add_test(NAME runner.menu_rewards
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/rewards_run.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/menu-rewards $<TARGET_FILE:profile_fixture>)

# The start-up's pictures as a player meets them (the cards, both loading screens, the menu with
# every reward), kept in test-work/art-shots/after for people to look at. Run by hand with another
# build's runner, source and build folders after these arguments for before/ shots beside them.
add_test(NAME runner.art_shots
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/art_shots.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/art-shots $<TARGET_FILE:profile_fixture>)

# The map shop through the runner: at reached level 2 the next stone opens the shop and its
# tutorial, a purchase, OK, and the stone's start window; byte-identical frames on two runs.
add_test(NAME runner.mapshop_run
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/mapshop_run.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/mapshop-run $<TARGET_FILE:profile_fixture>)
set_tests_properties(runner.mapshop_run PROPERTIES
  ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-work/data-home/runner.mapshop_run")

# A plain-cup player at a level the purse cannot pay: the map's and the shop's hints say how many
# stars are missing (the shop's tutorial on the first visit, a slot's hint later).
add_test(NAME runner.stars_missing
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/stars_missing_run.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/stars-missing $<TARGET_FILE:profile_fixture>)
set_tests_properties(runner.stars_missing PROPERTIES
  ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-work/data-home/runner.stars_missing")

# The level windows: a level won and its result window, the start and continue windows, on a
# level 1 of their own compiled by the level tool; byte-identical frames on two runs.
add_test(NAME runner.levelwindows_run
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/levelwindows_run.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/levelwindows-run $<TARGET_FILE:profile_fixture>)
set_tests_properties(runner.levelwindows_run PROPERTIES
  ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-work/data-home/runner.levelwindows_run")

# The world map through the runner on profile_fixture's data homes: its stones, cups, start
# window, story clip and boards, every shot identical over two runs.
add_test(NAME runner.map_tour
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/map_tour.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/map-tour $<TARGET_FILE:profile_fixture>)
set_tests_properties(runner.map_tour PROPERTIES
  ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-work/data-home/runner.map_tour")

# The clips and the level backgrounds through the runner on profile_fixture's homes: the intro
# from the menu, the story clips from their stones (one skipped), four levels' backgrounds under
# the pause window; every shot identical over two runs.
add_test(NAME runner.clips_run
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/clips_run.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/clips-run $<TARGET_FILE:profile_fixture>)
set_tests_properties(runner.clips_run PROPERTIES
  ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-work/data-home/runner.clips_run")
# The playthrough's generator is a Python 3 program (packages.list).
find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND)
  message(WARNING "No Python 3: the playthrough tests are not registered")
endif()

# The playthrough's script generator against the data (everything it clicks and waits for
# found, every map-shop requirement for sale in time), and the runner reading the whole script.
if(Python3_Interpreter_FOUND)
  add_test(NAME playthrough.script_reads
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/playthrough/script_reads.sh $<TARGET_FILE:brindlewick-headless>
      ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/playthrough-script)
  set_tests_properties(playthrough.script_reads PROPERTIES
    ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-work/data-home/playthrough.script_reads")
endif()

# Damaged level saves of real play (levels 8, 22 and 40 played a round and closed, then single
# bits flipped in their records): each is refused or the continued level is still won by the
# playthrough routine. The counts are printed at the end.
if(Python3_Interpreter_FOUND)
  add_test(NAME runner.level_save_mutations
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/level_save_mutations.sh $<TARGET_FILE:brindlewick-headless>
      ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/level-save-mutations
      $<TARGET_FILE:profile_fixture> 16 6)
  set_tests_properties(runner.level_save_mutations PROPERTIES TIMEOUT 1200
    ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-work/data-home/runner.level_save_mutations")
endif()

# The save of a won level killed at 100 random moments of real runs: after the next start every
# old file or every new one, and no temporary. The moments the kills landed at are printed.
if(Python3_Interpreter_FOUND)
  add_test(NAME runner.save_kill_loop
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/save_kill_loop.sh $<TARGET_FILE:brindlewick-headless>
      ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/save-kill-loop
      $<TARGET_FILE:profile_fixture> 100 6)
  set_tests_properties(runner.save_kill_loop PROPERTIES TIMEOUT 900
    ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-work/data-home/runner.save_kill_loop")
endif()

# The whole game in one run: make_playthrough's script from the data, played on an empty data
# home from the first run through every level to the closing clip and the main menu. Long (many
# minutes), so it runs in the normal build's `make test` and not under the sanitizers (label
# playthrough).
if(Python3_Interpreter_FOUND)
  add_test(NAME playthrough
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/playthrough/playthrough.sh $<TARGET_FILE:brindlewick-headless>
      ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/playthrough)
  set_tests_properties(playthrough PROPERTIES LABELS playthrough TIMEOUT 2400
    ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-work/data-home/playthrough")
endif()

# brindlewick-headless from a working folder without data: the menu, and the reports of a failed
# start in the user's data folder.
add_test(NAME runner.elsewhere_run
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/elsewhere_run.sh $<TARGET_FILE:brindlewick-headless>
    ${CMAKE_BINARY_DIR}/test-work/elsewhere-run)

# The picture generators write the same bytes on two runs (each takes the output folder alone).
set(BRINDLEWICK_PICTURE_GENERATORS "")
foreach(tool make-anim-images make_background_art make-board-art make_buildings make_characters make_entity_art
    make_field_art make-garden-art make-guidemo make-hint-art make-hud-data make-images make-map-art
    make-mapshop-art make-menu-art make-particle-images make_rope_art make_scenes make-shop-art
    make-startup-images make-storehouse-art make-storeshop-art make-windows-data make-level-windows-art)
  if(TARGET ${tool})
    list(APPEND BRINDLEWICK_PICTURE_GENERATORS $<TARGET_FILE:${tool}>)
  endif()
endforeach()
# The program's icon: the window's into the folder, the desktop's sizes into a theme folder in it.
if(TARGET make-icon)
  list(JOIN BRINDLEWICK_ICON_SIZES "|" _icon_sizes)
  list(APPEND BRINDLEWICK_PICTURE_GENERATORS "$<TARGET_FILE:make-icon>|@/icons|${BRINDLEWICK_APP_ID}|${_icon_sizes}")
endif()
add_test(NAME generators.same_bytes_twice
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/generators_repeat.sh ${CMAKE_BINARY_DIR}/test-work/generators
    ${BRINDLEWICK_PICTURE_GENERATORS})

# The storehouse window's texts against the generated pictures under them (contrast 4.5 : 1).
if(Python3_Interpreter_FOUND)
  add_test(NAME art.storehouse_window_contrast
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/art/contrast.py ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/media)
  # Every window's, HUD panel's and for-sale board's texts, listed from the data by gui_texts.
  add_test(NAME art.windows_contrast
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/art/contrast.py ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/media
      windows $<TARGET_FILE:gui_texts>)
endif()

# The real program under Xvfb: pointer motion injected through XTest (xdotool) lights a button
# with no click. Skipped without xvfb-run or xdotool.
if(TARGET brindlewick AND TARGET grab-root)
  add_test(NAME sdl.pointer_motion
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/sdl_pointer.sh $<TARGET_FILE:brindlewick> $<TARGET_FILE:grab-root>
      ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/sdl-pointer)
  set_tests_properties(sdl.pointer_motion PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
  # Keys typed, Backspaces and a click, each pressed and released inside one frame.
  add_test(NAME sdl.fast_input
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/sdl_typing.sh $<TARGET_FILE:brindlewick> $<TARGET_FILE:grab-root>
      ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-work/sdl-typing)
  set_tests_properties(sdl.fast_input PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
endif()

# Every path and file that README.md and docs/ name exists in the tree or the generated data.
if(Python3_Interpreter_FOUND)
  add_test(NAME docs.paths_exist
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/docs/check_doc_paths.py ${CMAKE_SOURCE_DIR}
      ${CMAKE_BINARY_DIR})
endif()

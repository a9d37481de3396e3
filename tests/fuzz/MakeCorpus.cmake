# Builds the seed corpus of every fuzz target from the demo data: run with -DSRC=<source tree>
# -DMEDIA=<generated demo data> -DOUT=<corpus folder> -DSAVE_SEED=<save_seed program>
# -DHEADLESS=<brindlewick-headless> -DGAME_HOME=<the whole-game targets' data folder>.
file(REMOVE_RECURSE ${OUT})

# Copies the files to OUT/<target>, leaving out any over 64 KiB (slow seeds make slow fuzzing).
function(seed target)
  file(MAKE_DIRECTORY ${OUT}/${target})
  foreach(f ${ARGN})
    file(SIZE ${f} size)
    if(size LESS_EQUAL 65536)
      file(COPY ${f} DESTINATION ${OUT}/${target})
    endif()
  endforeach()
endfunction()

file(GLOB lua_data ${SRC}/media/*.lua ${MEDIA}/*.lua)
file(GLOB meshes ${SRC}/media/*.mesh)
seed(fuzz_sprites ${lua_data} ${meshes})
seed(fuzz_skeleton ${SRC}/media/figure.lua ${SRC}/media/figure.anim)
file(GLOB guis ${SRC}/media/*.gui)
seed(fuzz_gui ${guis})
file(GLOB fonts ${MEDIA}/*.fnt)
seed(fuzz_font ${fonts})
file(GLOB particles ${SRC}/media/*.particle)
seed(fuzz_particle ${particles})
file(GLOB audio ${SRC}/media/*.audio)
seed(fuzz_audio_list ${audio})
seed(fuzz_game_lists ${SRC}/media/decorations.lua ${SRC}/media/mapsettings.lua ${SRC}/media/cachelist.lua
  ${SRC}/media/main_load.lua)
seed(fuzz_strings ${SRC}/media/strings.xml)
file(GLOB sounds ${MEDIA}/*.ogg)
seed(fuzz_ogg ${sounds})
file(GLOB images ${MEDIA}/*.png ${MEDIA}/*.jpg)
seed(fuzz_image ${images})

file(MAKE_DIRECTORY ${OUT}/fuzz_save)
execute_process(COMMAND ${SAVE_SEED} ${OUT}/fuzz_save/level.sav RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "save_seed failed: ${status}")
endif()

# The runner's scripts are the here-documents of the whole-program checks.
file(MAKE_DIRECTORY ${OUT}/fuzz_runner_script)
file(GLOB checks ${SRC}/tests/scripts/*.sh)
set(count 0)
foreach(check ${checks})
  file(STRINGS ${check} lines)
  set(inside FALSE)
  foreach(line IN LISTS lines)
    if(inside)
      if(line STREQUAL "SCRIPT")
        set(inside FALSE)
        math(EXPR count "${count} + 1")
        file(WRITE ${OUT}/fuzz_runner_script/script${count}.txt "${body}")
      else()
        string(APPEND body "${line}\n")
      endif()
    elseif(line MATCHES "<<'SCRIPT'$")
      set(inside TRUE)
      set(body "")
    endif()
  endforeach()
endforeach()

# The whole-game targets start from files the game itself saved: level 1 played on the headless
# runner until the pause menu's Map has saved it in progress, as the level check does. Its data
# folder is the targets' starting point (GAME_HOME); its files, and the level files, are the seeds.
file(REMOVE_RECURSE ${GAME_HOME})
set(run ${OUT}/../game-run)
file(REMOVE_RECURSE ${run})
file(MAKE_DIRECTORY ${run}/build)
file(CREATE_LINK ${SRC}/media ${run}/media SYMBOLIC)
file(CREATE_LINK ${MEDIA} ${run}/build/media SYMBOLIC)
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
    ${HEADLESS} --display 1024x768 --draw shots --data-home ${GAME_HOME} --frames 20000
    --input ${SRC}/tests/level/level1.script --log level.log
  WORKING_DIRECTORY ${run} RESULT_VARIABLE status OUTPUT_QUIET ERROR_FILE ${run}/stderr.txt)
file(GLOB saved ${GAME_HOME}/brindlewick/*)
list(LENGTH saved count)
if(NOT status EQUAL 0 OR count LESS 5 OR NOT EXISTS ${GAME_HOME}/brindlewick/Save0_4.dat)
  message(FATAL_ERROR "the seed run of level 1 failed (${status}, ${count} files): see ${run}")
endif()
file(REMOVE_RECURSE ${run})
seed(fuzz_game_save ${GAME_HOME}/brindlewick/Save0_4.dat)
file(GLOB levels ${MEDIA}/lev0*.lev)
seed(fuzz_game_level ${levels})
# A profile seed is one digit naming the file (by name order, as the target counts them) and
# the file's bytes.
file(MAKE_DIRECTORY ${OUT}/fuzz_game_profile)
set(index 0)
foreach(f ${saved})
  get_filename_component(name ${f} NAME)
  execute_process(COMMAND sh -c "printf %s \"$0\" >\"$2\" && cat \"$1\" >>\"$2\"" ${index} ${f}
    ${OUT}/fuzz_game_profile/${name} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot write the profile seed ${name}")
  endif()
  math(EXPR index "${index} + 1")
endforeach()

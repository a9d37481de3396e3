# The part of the game that the level tool links as well: the level file reader, the field's
# codes and path finder, and the built-in goods and price data. None of it reaches the rest of
# the game, so the tool gets no screens, objects, profiles or platform; the game links it whole.
set(LEVEL_CORE_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/Source/Game/LevelFile.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Source/Game/FieldCodes.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Source/Game/PathFinder.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Source/Game/FixedName.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Source/Game/GoodsTables.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Source/Util/FrameSequences.cpp)
list(REMOVE_ITEM GAME_SOURCES ${LEVEL_CORE_SOURCES})
add_library(brindlewick_levelcore STATIC ${LEVEL_CORE_SOURCES})
target_include_directories(brindlewick_levelcore PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/Source)
target_link_libraries(brindlewick_levelcore PUBLIC ravelin PRIVATE brindlewick_options)

# The part of the game that the level tool links as well: the level file reader, the field's
# codes and path finder, and the goods and price tables with what they need. The game links it
# whole; the tool gets no screens, objects or platform.
set(LEVEL_CORE_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/Source/Game/LevelFile.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Source/Game/FieldCodes.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Source/Game/PathFinder.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Source/Game/FixedName.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Source/Game/TableCost.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Source/Game/GameInfo.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Source/Game/AchievementSystem.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Source/Game/GameLog.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Source/Game/SaveFile.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Source/Util/FrameSequences.cpp)
list(REMOVE_ITEM GAME_SOURCES ${LEVEL_CORE_SOURCES})
add_library(brindlewick_levelcore STATIC ${LEVEL_CORE_SOURCES})
target_include_directories(brindlewick_levelcore PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/Source)
target_link_libraries(brindlewick_levelcore PUBLIC ravelin PRIVATE brindlewick_options)

# Whole-program checks run as scripts.
add_test(NAME runner.options_and_exit_status
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/runner.sh $<TARGET_FILE:brindlewick-headless> ${CMAKE_BINARY_DIR}/test-work/runner)

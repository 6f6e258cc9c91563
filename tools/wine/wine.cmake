# The Wine environment of the tests that run Windows programs: one prefix and one virtual display
# per build directory, made on first use by tools/wine/winerun and ended after the tests.
#
#   BRISK_WINE_HOME      where the environment lives (default: wine/ in the build directory)
#   BRISK_WINE_EMULATOR  the command that runs a Windows program in it and returns its exit code;
#                        fit for CMAKE_CROSSCOMPILING_EMULATOR
#   BRISK_WINE_GTEST     the same for a GoogleTest program, which passes only on its own summary of
#                        all its tests passed (and exit code 0), never on its exit code alone
#   brisk_wine_fixture() adds the tests wine.setup and wine.stop, the set-up and clean-up of the
#                        CTest fixture "wine" (once, however often it is called)
set(BRISK_WINE_HOME "${CMAKE_BINARY_DIR}/wine" CACHE PATH "Where the tests' Wine prefix and display live")
set(BRISK_WINERUN "${CMAKE_CURRENT_LIST_DIR}/winerun")
set(BRISK_WINE_EMULATOR "${BRISK_WINERUN};--home;${BRISK_WINE_HOME}")
set(BRISK_WINE_GTEST "${BRISK_WINE_EMULATOR};--expect-gtest-summary")

function(brisk_wine_fixture)
  get_property(defined GLOBAL PROPERTY BRISK_WINE_FIXTURE_DEFINED)
  if(defined)
    return()
  endif()
  set_property(GLOBAL PROPERTY BRISK_WINE_FIXTURE_DEFINED TRUE)
  add_test(NAME wine.setup COMMAND ${BRISK_WINE_EMULATOR} --setup)
  add_test(NAME wine.stop COMMAND ${BRISK_WINE_EMULATOR} --stop)
  # Making a prefix takes minutes under a loaded processor emulator.
  set_tests_properties(wine.setup PROPERTIES FIXTURES_SETUP wine TIMEOUT 1800)
  set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 180)
endfunction()

# One helper registers every test program. (Each property gets a single
# value: gtest_discover_tests splits list values apart.) Tests that open windows run on
# Qt's offscreen platform, chosen here once for all of them; with QT the program
# gets the main function of tests/support, which registers the resources and
# makes Qt's application before the first test, in place of GoogleTest's;
# with RESOURCES, a window-free one that registers the resources only. Such a
# program names its tables in LIBS: pelix_resources, or a test's own.
function(pelix_add_test name)
  cmake_parse_arguments(ARG "QT;RESOURCES" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  pelix_target_warnings(${name})
  if(ARG_QT)
    set(main test_qt_main)
  elseif(ARG_RESOURCES)
    set(main test_main)
  else()
    set(main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${main} GTest::gtest GTest::gmock)
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "PELIX_SHARED_DATA=set:${PELIX_SHARED_DATA}"
               LABELS ${ARG_LABEL}
    DISCOVERY_TIMEOUT 60)
endfunction()

# The real newsrc files and group lists live beside the repository, never in it.
get_filename_component(PELIX_SHARED_DATA ${CMAKE_SOURCE_DIR}/../shared/data ABSOLUTE)

# vx_add_test(NAME name SOURCES file... LIBS lib...)
# Builds one GoogleTest program, linked with the shared test support (tests/support), and
# registers its tests with CTest. VX_FIXTURES names the test
# folder's fixtures/ directory, so tests find their fixture files by full path.
function(vx_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} vxtestsupport GTest::gtest GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE
    VX_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60)
endfunction()

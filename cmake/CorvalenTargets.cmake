# Helpers that turn a source folder into a library or a test suite.
# Folders are globbed so that adding a file never needs a build-script edit; CONFIGURE_DEPENDS re-globs on build.

# corvalen_library(NAME DIR [DEPS ...]): a static library of every .cpp directly under DIR
# (DIR may be a ;-list of folders, for layers whose folders call each other).
function(corvalen_library name dir)
  set(sources)
  foreach(folder IN LISTS dir)
    file(GLOB found CONFIGURE_DEPENDS "${folder}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    # A layer whose folder holds headers only (or nothing yet) still links like the others.
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} "${PROJECT_SOURCE_DIR}/src")
  if(ARGN)
    target_link_libraries(${name} ${scope} ${ARGN})
  endif()
endfunction()

# corvalen_test_suite(NAME DIR [DEPS ...]): one GoogleTest executable of every .cpp under DIR, registered with ctest.
function(corvalen_test_suite name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE corvalen_testsupport GTest::gtest GTest::gmock GTest::gtest_main ${ARGN})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

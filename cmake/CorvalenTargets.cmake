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

# corvalen_sources_without(OUT DIR REGEX): the .cpp files directly under DIR with no line matching REGEX (such as the
# includes of a platform's own headers), for the half of a backend folder that builds on other platforms too.
function(corvalen_sources_without out dir regex)
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(kept)
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" matches REGEX "${regex}")
    if(NOT matches)
      list(APPEND kept "${source}")
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

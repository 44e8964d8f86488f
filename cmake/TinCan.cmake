# Helpers for the project's own targets: warnings as errors, the src/ include root.

# A library of our own from the sources of one folder.
function(tincan_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE tincan_warnings)
  # In release, each object also carries the compiler's intermediate code, so the shipped binary
  # is optimised across the whole game at its link (see tincan_link_whole); the tests link the
  # same objects' ordinary code and pay nothing for it.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:-flto=auto -ffat-lto-objects>)
endfunction()

# The shipped binary: optimised across the libraries at link time in release, which leaves out
# what no path of it reaches and took 0.4 MB (a seventh) off the stripped binary.
function(tincan_link_whole target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-flto=auto>)
  target_link_options(${target} PRIVATE $<$<CONFIG:Release>:-flto=auto>)
endfunction()

# Builds the given libraries of ours for size in the release build.
function(tincan_size_over_speed)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Os>)
  endforeach()
endfunction()

# One GoogleTest executable per tested folder, each test registered with ctest.
function(tincan_test_suite name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock tincan_warnings)
  target_compile_definitions(${name} PRIVATE
    TINCAN_CONTENT_DIR="${TINCAN_CONTENT_DIR}"
    TINCAN_GENERATED_DIR="${TINCAN_GENERATED_DIR}"
    TINCAN_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# Adds every subfolder of dir that has a CMakeLists.txt.
macro(tincan_add_subfolders dir)
  file(GLOB _subs LIST_DIRECTORIES true "${dir}/*")
  list(SORT _subs)
  foreach(_sub IN LISTS _subs)
    if(IS_DIRECTORY "${_sub}" AND EXISTS "${_sub}/CMakeLists.txt")
      add_subdirectory("${_sub}")
    endif()
  endforeach()
endmacro()

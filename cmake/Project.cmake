# Shared build settings and helpers for the project's layers.

find_package(PkgConfig REQUIRED)
pkg_check_modules(DEPS REQUIRED IMPORTED_TARGET
  sdl2 SDL2_ttf box2d pugixml libcurl cpp-httplib sqlite3 libzip fribidi fmt stb fontconfig)
find_package(nlohmann_json 3 REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)

add_library(zaridar_options INTERFACE)
target_compile_options(zaridar_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
if(ZARIDAR_WERROR)
  target_compile_options(zaridar_options INTERFACE -Werror)
endif()
if(ZARIDAR_SANITIZE)
  target_compile_options(zaridar_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(zaridar_options INTERFACE -fsanitize=address,undefined)
endif()
if(ZARIDAR_FUZZ)
  # Sanitizers everywhere; libFuzzer's coverage for the sources in the allowlist (the parsers
  # and the targets). Only the fuzz targets link the fuzzer's main.
  target_compile_options(zaridar_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fsanitize-coverage-allowlist=${PROJECT_SOURCE_DIR}/fuzz/coverage_allowlist.txt
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(zaridar_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(zaridar_options INTERFACE ${PROJECT_SOURCE_DIR})

# A layer is one library built from every .cpp below its directory.
# Sources are globbed so that adding a file needs no edit here.
function(zaridar_layer name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT srcs)
    set(srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC zaridar_options ${ARGN})
endfunction()

# One test binary per layer: tests/<layer>/**/*.cpp
function(zaridar_tests layer)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${layer}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${layer}_tests ${srcs})
  target_link_libraries(${layer}_tests PRIVATE ${ARGN} GTest::gmock GTest::gtest_main)
  # Each test is its own ctest entry, so a failure names its test. The list is read from the
  # binary when ctest runs (not at build time), so a build never runs a sanitized binary. The
  # time limit is generous: it is wall-clock, and a loaded machine must not fail a test.
  gtest_discover_tests(${layer}_tests
    DISCOVERY_MODE PRE_TEST
    EXTRA_ARGS --gtest_brief=1
    PROPERTIES TIMEOUT 300 LABELS ${layer})
  # The discovery cannot pass a list-valued property (the environment) through; a second
  # include, read after the discovered list, sets it on every test of the binary.
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${layer}_tests_environment.cmake)
  file(WRITE ${env_file}
    "if(${layer}_tests_TESTS)\n"
    "  set_tests_properties(\${${layer}_tests_TESTS} PROPERTIES ENVIRONMENT\n"
    "    \"ZARIDAR_CONTENT=${PROJECT_SOURCE_DIR}/content;ZARIDAR_BUILD=${PROJECT_BINARY_DIR}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()

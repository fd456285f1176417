# Helpers shared by every deliverable's CMakeLists.

# Warnings for our own code only.
function(vesk_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  # Deleting an object whose class is only declared runs no destructor: an error in every build,
  # also where it happens inside Qt's templates (qDeleteAll), whose headers are not system headers
  # here (CMAKE_NO_SYSTEM_FROM_IMPORTED).
  target_compile_options(${target} PRIVATE -Werror=delete-incomplete)
  # The same warnings under both compilers: g++ warns of none of these. The windows keep the names
  # of their base classes' slots, the tests assign objects to themselves on purpose, and a lambda
  # may capture what only some compilers need captured.
  target_compile_options(${target} PRIVATE
    $<$<CXX_COMPILER_ID:Clang>:-Wno-overloaded-virtual -Wno-self-assign-overloaded -Wno-unused-lambda-capture>)
  if(VESK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The tests' own code is built without UndefinedBehaviorSanitizer: its checks took a quarter of the
# test programs' compile time, and what they check there is the test's own arithmetic and casts.
# The code under test keeps them, and AddressSanitizer stays on everywhere.
function(vesk_test_code target)
  if(VESK_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
  endif()
endfunction()

# Sources compiled in batches: most of a file's compile time goes into the headers it shares with
# its neighbours. Helpers of a file's own (anonymous namespace, static) must therefore have names
# that no other file of the target uses.
function(vesk_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  # A file's own classes in an anonymous namespace (test fixtures among them) would otherwise be
  # reported as if they came from a header.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# vesk_library(NAME <target> TYPE SHARED|MODULE|STATIC [SOURCES ...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# Without SOURCES, every .cpp file of the calling folder (not its subfolders) is taken.
function(vesk_library)
  cmake_parse_arguments(A "" "NAME;TYPE" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${A_NAME} ${A_TYPE} ${A_SOURCES})
  target_include_directories(${A_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${A_NAME} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
  # A shared library keeps what it made for the whole process (its single instances, the types it
  # registered with Qt, what the outside libraries it loads keep): it stays loaded when the module
  # that brought it in is unloaded. g++'s unique symbols kept most of them so; clang makes none.
  if(A_TYPE STREQUAL "SHARED")
    target_link_options(${A_NAME} PRIVATE -Wl,-z,nodelete)
  endif()
  vesk_warnings(${A_NAME})
  vesk_unity(${A_NAME})
endfunction()

# The scanner search of every test: a SANE configuration of the build's own that loads no backend.
# The desktop's loads every installed one: the network backends broadcast to the local network, and
# magicolor's search sets net-snmp up, which writes below /var/lib/snmp. Not even the test backend:
# it loses a buffer at its end, which LeakSanitizer cannot name once SANE has unloaded it (the
# scanning tests configure it themselves and keep it loaded).
set(VESK_TEST_SANE_CONFIG_DIR ${CMAKE_BINARY_DIR}/test-sane)
file(CONFIGURE OUTPUT ${VESK_TEST_SANE_CONFIG_DIR}/dll.conf CONTENT "")

# The test programs' precompiled headers are checked by content where a header's time differs: a
# system update that rewrites the headers unchanged (or a compiler cache that hands back a header
# compiled before it) would otherwise fail every test program's compile.
set(VESK_PCH_OPTIONS $<$<CXX_COMPILER_ID:Clang>:-fpch-validate-input-files-content>)

# vesk_tests(NAME <executable> LABEL <deliverable> [DIR <folder>] [SHARDS <n>] LIBS ...)
# One GoogleTest executable of every .cpp file in DIR (default: tests/ of the calling folder). Its
# tests run together in one process, in a mixed but fixed order, so that a test leaving state behind
# for the others shows; a program of many files runs as a few such processes (shards), so that the
# cores stay busy; SHARDS sets their number for a program of few files with many slow tests.
# VESK_TESTS_EACH_ALONE runs each test in a process of its own instead.
function(vesk_tests)
  if(NOT VESK_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "NAME;LABEL;DIR;SHARDS" "LIBS" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  if(NOT sources)
    return()  # a library whose tests are still to come
  endif()
  add_executable(${A_NAME} ${sources})
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS} VeskTestMain GTest::gmock)
  target_precompile_headers(${A_NAME} REUSE_FROM VeskTestHeaders)
  target_compile_options(${A_NAME} PRIVATE -fPIC ${VESK_PCH_OPTIONS})
  vesk_test_code(${A_NAME})
  vesk_warnings(${A_NAME})
  vesk_unity(${A_NAME})
  vesk_add_tests(${A_NAME} ${A_LABEL} ${sources})
endfunction()

# The ctest entries of a test program, as said above.
function(vesk_add_tests program label)
  set(environment SANE_CONFIG_DIR=${VESK_TEST_SANE_CONFIG_DIR})
  if(VESK_TESTS_EACH_ALONE)
    # Listing the tests of a sanitized program on a loaded machine can take longer than the default 5 s.
    gtest_discover_tests(${program}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 120
      PROPERTIES LABELS ${label} TIMEOUT 300 ENVIRONMENT ${environment})
    return()
  endif()
  list(LENGTH ARGN files)
  math(EXPR shards "(${files} + 4) / 5")
  if(shards GREATER 6)
    set(shards 6)
  endif()
  # The number vesk_tests was given.
  if(A_SHARDS)
    set(shards ${A_SHARDS})
  endif()
  math(EXPR last "${shards} - 1")
  foreach(shard RANGE ${last})
    if(shards EQUAL 1)
      set(name ${program})
    else()
      math(EXPR number "${shard} + 1")
      set(name ${program}.${number}of${shards})
    endif()
    # Brief: only the failures are printed, so a log cut to its first lines shows them.
    add_test(NAME ${name} COMMAND ${program} --gtest_shuffle --gtest_random_seed=1 --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES LABELS ${label} TIMEOUT 900
      ENVIRONMENT "${environment};VESK_TEST_SHARD=${shard}/${shards}")
  endforeach()
endfunction()

# vesk_test_module(TESTS <test program> NAME <module> SOURCE <file> [LIBS ...] [DEFINITIONS ...])
# A module library that a test program loads at run time; its path reaches the tests as
# <NAME>_PATH. Built without unique symbols, so that unloading it unloads it for real.
function(vesk_test_module)
  cmake_parse_arguments(A "" "TESTS;NAME;SOURCE" "LIBS;DEFINITIONS" ${ARGN})
  add_library(${A_NAME} MODULE ${A_SOURCE})
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS})
  target_compile_definitions(${A_NAME} PRIVATE ${A_DEFINITIONS})
  target_compile_options(${A_NAME} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  vesk_warnings(${A_NAME})
  add_dependencies(${A_TESTS} ${A_NAME})
  target_compile_definitions(${A_TESTS} PRIVATE ${A_NAME}_PATH="$<TARGET_FILE:${A_NAME}>")
endfunction()

# A test program whose tests start the real storage server through the object database's test
# fixture: the fixture's source, the server built before the tests, and its path as MARLOBASE2_PATH.
function(vesk_tests_use_marlobase2 target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform/odb/tests/OdbServer.cpp)
  add_dependencies(${target} Marlobase2)
  target_compile_definitions(${target} PRIVATE MARLOBASE2_PATH="$<TARGET_FILE:Marlobase2>")
endfunction()

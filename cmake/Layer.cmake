# A layer is one static library made of every source below its folder, so that adding a file
# needs no edit here. Headers are included by their path below Platform/ or Sources/
# ("Foundation/RunLoop.h", "Market/DataProvider/DataEngine.h"), but a library sees only its own
# folder and those of the libraries it links: each gets an include root in the build tree that
# holds a link to its folder alone, so an include of a layer above fails to compile.

# hy_include_root(TARGET ROOT SCOPE PATH...): links each PATH (below the current source folder)
# into the build tree's include root ROOT and puts that root on TARGET's include path.
function(hy_include_root target root scope)
  set(dir "${CMAKE_BINARY_DIR}/include/${root}")
  file(REMOVE_RECURSE "${dir}")
  foreach(path IN LISTS ARGN)
    get_filename_component(parent "${dir}/${path}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${path}" "${dir}/${path}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} "${dir}")
endfunction()

# A library of headers alone (the protocol's message layouts).
function(hy_header_layer name dir)
  add_library(${name} INTERFACE)
  hy_include_root(${name} ${name} INTERFACE ${dir})
endfunction()

# hy_layer(NAME DIR FOLDER DEPS LIBRARY...)
function(hy_layer name)
  cmake_parse_arguments(L "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/${L_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${L_DIR}/*.c")
  add_library(${name} STATIC ${sources})
  list(LENGTH sources units)
  # A library of a few units would spend more on its precompiled headers than they save.
  if(units GREATER_EQUAL 4)
    hy_precompile(${name})
  endif()
  hy_include_root(${name} ${name} PUBLIC ${L_DIR})
  target_link_libraries(${name} PUBLIC ${L_DEPS})
endfunction()

# How ctest runs the test programs: 0 lists every test case as a test of its own, run in a process
# of its own (`ctest -R` picks cases); N > 0 runs each program as N processes, each taking its
# share of the cases through gtest's sharding. Most cases take less than starting their process,
# so CI (scripts/test) runs shards.
set(HONGYUE_TEST_SHARDS 0 CACHE STRING "Processes each test program runs as under ctest (0: one per test case)")

# One test program per layer: every *_test.cpp below the folder. Every test program links the
# local quote server, whose encoders also write the byte fixtures. LABELS mark every test of the
# program for `ctest -L`, so a renamed suite stays in the runs that select by label.
function(hy_tests name)
  cmake_parse_arguments(T "" "" "DIRS;DEPS;LABELS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS T_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  file(GLOB_RECURSE support CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp")
  # The engine's test seam is a library of its own (support/CMakeLists.txt), compiled once.
  list(REMOVE_ITEM support "${CMAKE_CURRENT_SOURCE_DIR}/support/EngineInternals.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/support/HeldSecurity.cpp")
  add_executable(${name} ${sources} ${support})
  # Under the sanitizers the code under test keeps -O1; the tests themselves, whose compile is
  # most of a sanitizer build, need no optimising.
  if(HONGYUE_SANITIZE OR HONGYUE_SANITIZE_THREAD)
    target_compile_options(${name} PRIVATE -O0)
  endif()
  hy_precompile(${name} <gtest/gtest.h>)
  target_include_directories(${name} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${T_DEPS} hy_quote_server GTest::gtest_main GTest::gmock)
  set(environment "HONGYUE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(HONGYUE_TEST_SHARDS GREATER 0)
    math(EXPR last "${HONGYUE_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${name}.shard${shard} COMMAND ${name} --gtest_brief=1)
      set_tests_properties(${name}.shard${shard} PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT
        "${environment};GTEST_TOTAL_SHARDS=${HONGYUE_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "${environment}" LABELS "${T_LABELS}")
  endif()
endfunction()

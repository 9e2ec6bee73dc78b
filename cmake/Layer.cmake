# A layer is one static library made of every source below its folders, so that adding a file
# needs no edit here. Headers are included by their path below the repository root's layer
# folders ("Foundation/RunLoop.h", "Market/DataProvider/DataEngine.h").
function(hy_layer name)
  cmake_parse_arguments(L "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.c")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A layer whose code has not landed yet still links.
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${stub}" "")
    set(sources "${stub}")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${L_DEPS})
endfunction()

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
  add_executable(${name} ${sources} ${support})
  target_include_directories(${name} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${T_DEPS} hy_quote_server GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "HONGYUE_SOURCE_DIR=${PROJECT_SOURCE_DIR}" LABELS "${T_LABELS}")
endfunction()

# Helpers that keep each folder's CMakeLists.txt to a line or two.
#
# kel_library(<name> [WIDGETS] [STRICT] [UNITY] DEPS <targets...>)
#   A static library of every .cpp and .h in the calling folder (new files are picked up on the next
#   build). WIDGETS links Qt Widgets and PrintSupport; without it the library sees Qt Core only, so a
#   core layer cannot reach a window by accident. STRICT also forbids implicit casts from char*.
#   UNITY compiles the library a few files to a unit (KELODGE_UNITY_BATCH, 0 turns it off), as the
#   tests are: names in its anonymous namespaces must then be unique within the library. The page
#   folders, where every file declares its own box table under the same names, stay without it.
function(kel_library name)
  cmake_parse_arguments(ARG "WIDGETS;STRICT;UNITY" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    # A folder whose code has not been written yet still gives a library others can name.
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${placeholder} "")
    set(sources ${placeholder})
  endif()
  add_library(${name} STATIC ${sources})
  if(ARG_UNITY AND KELODGE_UNITY_BATCH GREATER 0)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KELODGE_UNITY_BATCH})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/platform)
  target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_DEPS})
  if(ARG_WIDGETS)
    target_link_libraries(${name} PUBLIC Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
  endif()
  if(ARG_STRICT)
    target_compile_definitions(${name} PRIVATE QT_NO_CAST_FROM_ASCII)
  endif()
endfunction()

# kel_test(<name> [APP] DEPS <targets...>)
#   One GoogleTest program of every .cpp in the calling folder; each test case is a CTest test.
#   APP runs the tests inside a QApplication (for anything that makes a widget).
#   The program compiles as a unity build, a few files to a unit (KELODGE_TEST_UNITY_BATCH, 4 by
#   default; 0 turns it off): the Qt and GoogleTest headers, which are most of each file's compile
#   time, are then read once per unit. So names in anonymous namespaces must be unique within the
#   program, not just within their file.
function(kel_test name)
  cmake_parse_arguments(ARG "APP" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  if(KELODGE_TEST_UNITY_BATCH GREATER 0)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KELODGE_TEST_UNITY_BATCH})
    # A unit includes its .cpp files, so GCC takes a fixture in an anonymous namespace for one in a
    # header and warns of its test classes; in one program of its own that is no fault.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  if(ARG_APP)
    set(main kel_testmain)
  else()
    set(main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock ${main})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# kel_bench(<name> DEPS <targets...>)
#   One Google Benchmark program of every .cpp in the calling folder; its main prints its ratios
#   through benchratio::run (bench/support/ratios.h).
function(kel_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} kel_benchratio benchmark::benchmark)
endfunction()

# kel_forbid_links(<target> <forbidden targets...>)
#   Stops the configuration when the target reaches one of the forbidden targets through its links,
#   directly or through the libraries it links.
function(kel_forbid_links target)
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    if(current IN_LIST ARGN)
      message(FATAL_ERROR "${target} must not link ${current}")
    endif()
    get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
endfunction()

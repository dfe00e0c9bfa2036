# Helpers that keep each folder's CMakeLists.txt to a line or two.
#
# kel_library(<name> [WIDGETS] [STRICT] DEPS <targets...>)
#   A static library of every .cpp and .h in the calling folder (new files are picked up on the next
#   build). WIDGETS links Qt Widgets and PrintSupport; without it the library sees Qt Core only, so a
#   core layer cannot reach a window by accident. STRICT also forbids implicit casts from char*.
function(kel_library name)
  cmake_parse_arguments(ARG "WIDGETS;STRICT" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    # A folder whose code has not been written yet still gives a library others can name.
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${placeholder} "")
    set(sources ${placeholder})
  endif()
  add_library(${name} STATIC ${sources})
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
function(kel_test name)
  cmake_parse_arguments(ARG "APP" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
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
function(kel_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

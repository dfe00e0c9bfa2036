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
    kel_use_pch(${name} STRICT)
  else()
    kel_use_pch(${name})
  endif()
endfunction()

# kel_test(<name> [APP] [MAIN <target>] DEPS <targets...>)
#   One GoogleTest program of every .cpp in the calling folder; CTest runs it once per suite (once
#   per test of a parameterised suite).
#   APP runs the tests inside a QApplication (for anything that makes a widget); MAIN names the
#   library with the program's main() in its place (kel_appmain: inside the program's own
#   application object).
#   The program compiles as a unity build, a few files to a unit (KELODGE_TEST_UNITY_BATCH, 4 by
#   default; 0 turns it off): the Qt and GoogleTest headers, which are most of each file's compile
#   time, are then read once per unit. So names in anonymous namespaces must be unique within the
#   program, not just within their file.
function(kel_test name)
  cmake_parse_arguments(ARG "APP" "MAIN" "DEPS" ${ARGN})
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
  if(ARG_MAIN)
    set(main ${ARG_MAIN})
  elseif(ARG_APP)
    set(main kel_testmain)
  else()
    set(main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock ${main})
  kel_use_pch(${name} TEST)
  # CTest runs the program once per group of its tests (cmake/TestGroups.cmake).
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_groups_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
       "include([==[${CMAKE_SOURCE_DIR}/cmake/TestGroups.cmake]==])\nkel_add_test_groups([==[$<TARGET_FILE:${name}>]==] [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_groups.cmake]==])\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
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
  kel_use_pch(${name})
endfunction()

# kel_forbid_links(<target> <forbidden targets...>)
#   Stops the configuration when the target reaches one of the forbidden targets through its links,
#   directly or through the libraries it links.
function(kel_forbid_links target)
  kel_linked_targets(reached ${target})
  foreach(forbidden IN LISTS ARGN)
    if(forbidden IN_LIST reached)
      message(FATAL_ERROR "${target} must not link ${forbidden}")
    endif()
  endforeach()
endfunction()

# kel_linked_targets(<out variable> <targets...>)
#   The targets given and every target they reach through their links.
function(kel_linked_targets out)
  set(pending ${ARGN})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# kel_use_pch(<target> [TEST] [STRICT])
#   Precompiled headers. Much of a file's compile time is spent reading the Qt, standard library
#   and GoogleTest headers, so each kind of target reads them from one header compiled once:
#     core, core_strict        Qt Core and the standard library (_strict: QT_NO_CAST_FROM_ASCII)
#     widgets, widgets_strict  the same with the widgets, for a target that links them
#     test_core, test_widgets  the same with GoogleTest and GoogleMock (TEST)
#   A target that does not reach the widgets through its links gets no widget header this way,
#   so the layering stays as the links make it. Each header is built by a small target of its own,
#   made when a target first asks for it, with the compile definitions of the targets using it
#   (the compiler refuses a header made with others, and says so with -Winvalid-pch).
#   KELODGE_PCH=OFF compiles the libraries and programs without them, KELODGE_TEST_PCH=OFF the tests.
set(KELODGE_PCH_CORE
    <QByteArray> <QDate> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QPointer>
    <QRegularExpression> <QSet> <QString> <QStringList> <QVariant>
    <algorithm> <array> <cmath> <cstdint> <functional> <limits> <map> <memory> <optional> <span>
    <string> <string_view> <utility> <vector>)
set(KELODGE_PCH_WIDGETS
    <QAction> <QApplication> <QComboBox> <QDialog> <QGridLayout> <QHBoxLayout> <QHeaderView>
    <QKeyEvent> <QLabel> <QLineEdit> <QMdiArea> <QMdiSubWindow> <QMenuBar> <QMouseEvent> <QPainter>
    <QPlainTextEdit> <QPushButton> <QTabBar> <QTableView> <QTimer> <QToolButton> <QVBoxLayout>
    <QWidget>)
set(KELODGE_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

function(kel_use_pch target)
  cmake_parse_arguments(ARG "TEST;STRICT" "" "" ${ARGN})
  if((ARG_TEST AND NOT KELODGE_TEST_PCH) OR (NOT ARG_TEST AND NOT KELODGE_PCH))
    return()
  endif()
  get_target_property(links ${target} LINK_LIBRARIES)
  kel_linked_targets(reached ${links})
  if(Qt6::Widgets IN_LIST reached)
    set(variant widgets)
  else()
    set(variant core)
  endif()
  if(ARG_TEST)
    set(variant test_${variant})
  endif()
  if(ARG_STRICT)
    set(variant ${variant}_strict)
  endif()
  set(provider kel_pch_${variant})
  if(NOT TARGET ${provider})
    set(source ${CMAKE_BINARY_DIR}/pch/${provider}.cpp)
    file(WRITE ${source} "")
    add_library(${provider} OBJECT ${source})
    set_target_properties(${provider} PROPERTIES AUTOMOC OFF)
    set(headers ${KELODGE_PCH_CORE})
    target_link_libraries(${provider} PUBLIC Qt6::Core)
    if(variant MATCHES "widgets")
      list(APPEND headers ${KELODGE_PCH_WIDGETS})
      target_link_libraries(${provider} PUBLIC Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
    endif()
    if(ARG_TEST)
      list(APPEND headers ${KELODGE_PCH_TEST})
      target_link_libraries(${provider} PUBLIC GTest::gtest GTest::gmock)
    endif()
    if(ARG_STRICT)
      target_compile_definitions(${provider} PRIVATE QT_NO_CAST_FROM_ASCII)
    endif()
    target_precompile_headers(${provider} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${provider})
  # The file that compiles moc's output holds little or nothing in most targets; measured over the
  # whole build, loading the header cost it more than it saved.
  get_target_property(automoc ${target} AUTOMOC)
  if(automoc)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

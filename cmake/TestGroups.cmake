# Read by CTest (through a test program's include file, see kel_test): gives CTest the program's
# tests in groups, each group one run of the program. A group is a test suite, or one test of a
# parameterised suite with all its values. Starting a program that makes windows costs more than
# most of its tests, so a test per run spent most of the test time loading libraries.
# Groups run offscreen, except those of a suite named ...UnderX (label "display").
#
# The listing is cached beside the program and read again when the program (or this file) has changed.

cmake_minimum_required(VERSION 3.25)
set(kel_test_groups_rules "${CMAKE_CURRENT_LIST_FILE}")

function(kel_add_test_groups program cache)
  if(NOT EXISTS "${program}")
    # Not built: CTest reports it as a test it could not run, rather than quietly running less.
    add_test("${program}" "${program}")
    return()
  endif()
  if(NOT EXISTS "${cache}" OR "${program}" IS_NEWER_THAN "${cache}" OR "${kel_test_groups_rules}" IS_NEWER_THAN "${cache}")
    # Listed offscreen; CTest's own environment, which every test inherits, is given back as it was.
    if(DEFINED ENV{QT_QPA_PLATFORM})
      set(platform "$ENV{QT_QPA_PLATFORM}")
    else()
      unset(platform)
    endif()
    set(ENV{QT_QPA_PLATFORM} offscreen)
    execute_process(COMMAND "${program}" --gtest_list_tests
                    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 120)
    if(DEFINED platform)
      set(ENV{QT_QPA_PLATFORM} "${platform}")
    else()
      unset(ENV{QT_QPA_PLATFORM})
    endif()
    if(NOT status EQUAL 0)
      file(REMOVE "${cache}")
      message(WARNING "${program} could not list its tests (${status}): ${errors}")
      add_test("${program}" "${program}" --gtest_list_tests)
      return()
    endif()
    # Only the names up to a parameter's value are used; a value may hold any character.
    string(REGEX REPLACE "[][;\\\\]" "_" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    # Two programs may have suites of one name; the program's name keeps their groups apart.
    get_filename_component(prefix "${program}" NAME)
    set(suite "")
    set(groups "")
    set(script "")
    foreach(line IN LISTS lines)
      if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
        set(suite "${CMAKE_MATCH_1}")
      elseif(suite AND line MATCHES "^  ([A-Za-z0-9_]+)(/?)")
        if(CMAKE_MATCH_2)
          set(group "${suite}.${CMAKE_MATCH_1}")
          set(filter "${group}/*")
        else()
          set(group "${suite}")
          set(filter "${suite}.*")
        endif()
        if(NOT group IN_LIST groups)
          list(APPEND groups "${group}")
          string(APPEND script
                 "add_test([==[${prefix}:${group}]==] [==[${program}]==] [==[--gtest_filter=${filter}]==])\n")
          if(suite MATCHES "UnderX$")
            # A suite whose name ends in UnderX needs a real X display: it runs on whatever platform
            # the caller gives (.ci/run gives it an X server), and skips itself offscreen.
            string(APPEND script "set_tests_properties([==[${prefix}:${group}]==] PROPERTIES LABELS display)\n")
          else()
            string(APPEND script
                   "set_tests_properties([==[${prefix}:${group}]==] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)\n")
          endif()
        endif()
      endif()
    endforeach()
    file(WRITE "${cache}" "${script}")
  endif()
  include("${cache}")
endfunction()

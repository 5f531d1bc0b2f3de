# Helpers that turn source folders into static libraries, and test folders into test programs.
# Each layer builds on its own, so a half-finished file in one layer never stops another layer's tests.

# tarvolind_module(NAME DIRS d1 [d2…] [INCLUDE regex] [EXCLUDE regex] LINKS …)
function(tarvolind_module name)
  cmake_parse_arguments(M "" "INCLUDE;EXCLUDE" "DIRS;LINKS" ${ARGN})
  set(srcs)
  foreach(d ${M_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  if(M_INCLUDE)
    list(FILTER srcs INCLUDE REGEX "${M_INCLUDE}")
  endif()
  if(M_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${M_EXCLUDE}")
  endif()
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${M_LINKS})
endfunction()

# tarvolind_tests(NAME DIR LABEL [SERIAL] [FATAL_CRITICALS] LINKS … [LOCK resource]): every *.cpp of DIR in
# one GoogleTest program. SERIAL tests run alone (the UI scenes: their pointer and keyboard are the display's
# only ones); LOCK: tests holding the same resource (a bus name, say) never run side by side.
# FATAL_CRITICALS: a GLib critical (GLib, GTK, libsecret, ours) aborts the test, which CTest counts as failed:
# a critical is a call that GLib refused, and the work it was part of is lost.
function(tarvolind_tests name dir label)
  cmake_parse_arguments(T "SERIAL;FATAL_CRITICALS" "LOCK" "LINKS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_LINKS} tv_testsupport GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TV_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    TV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TV_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(props LABELS ${label})
  if(T_LOCK)
    list(APPEND props RESOURCE_LOCK ${T_LOCK})
  endif()
  if(T_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  if(T_FATAL_CRITICALS)
    list(APPEND props ENVIRONMENT G_DEBUG=fatal-criticals)
  endif()
  gtest_discover_tests(${name} PROPERTIES ${props} DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST)
endfunction()

# Common flags and helpers: a folder's CMakeLists lists only its sources and dependencies.

function(korvu_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# korvu_add_library(name SOURCES ... DEPS ...)
function(korvu_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  korvu_warnings(${name})
endfunction()

# Shared by the two test functions: includes, exported symbols, paths known to the tests, CTest.
# Executables export their symbols so that a module loaded with QLibrary shares the
# platform's single copy of its state with the program that loaded it.
function(korvu_setup_test name)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  target_compile_definitions(${name} PRIVATE
    KORVU_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    KORVU_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KORVU_BINARY_DIR="${PROJECT_BINARY_DIR}")
  korvu_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# korvu_add_test(name SOURCES ... DEPS ...): one GoogleTest executable registered with CTest.
function(korvu_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  korvu_setup_test(${name})
endfunction()

# korvu_add_qt_test(name SOURCES ... DEPS ...): as korvu_add_test, with the shared main of
# tests/support/QtTestMain.cpp (a QApplication on the offscreen platform, and a scripted dialog
# service that fails an unexpected dialog instead of waiting on it) in place of gtest_main.
function(korvu_add_qt_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/QtTestMain.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} korvu_platform Qt6::Widgets GTest::gtest)
  korvu_setup_test(${name})
endfunction()

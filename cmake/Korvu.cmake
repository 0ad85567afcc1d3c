# Common flags and helpers: a folder's CMakeLists lists only its sources and dependencies.
#
# Shape of the build:
#   korvu_platform, korvu_suitedb   shared libraries (korvu_add_shared_library): one copy of the
#                                   platform's and the database's state in every process, whoever
#                                   loads them (host, module, tests);
#   the subsystem libraries         static libraries (korvu_add_library), compiled with hidden
#                                   visibility: inside the module they stay private to it. Each
#                                   names the libraries below it that it uses, in the order of the
#                                   README's layer table; scripts/check-layers (CTest: test_layers)
#                                   fails on an include of any other;
#   korvu_core                      every library of the module (what tests of module code link);
#   korvu_fin                       the module (korvu_add_module): exports only what carries
#                                   KORVU_EXPORT, links everything it uses, loads on its own;
#   programs, tests, benchmarks     korvu_add_program, korvu_add_test, korvu_add_qt_test,
#                                   korvu_add_benchmark.

# Everything not marked for export is hidden; the two shared libraries of the platform undo it.
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
# Libraries find each other beside themselves, wherever the build folder goes.
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

# The CI run (CI=true in the environment when the build folder is first configured): line tables
# only (-g1), enough for a backtrace with files and lines. Full debug information costs about a
# quarter of the compile time and is most of what the test programs' links read. Local builds keep
# the build type's own flags.
if("$ENV{CI}" STREQUAL "true")
  set(korvu_ci_default ON)
else()
  set(korvu_ci_default OFF)
endif()
option(KORVU_CI "Build as the CI run does: line tables only, no full debug information" ${korvu_ci_default})
if(KORVU_CI)
  add_compile_options(-g1)
endif()

# The sanitizer build (scripts/sanitize): AddressSanitizer and UndefinedBehaviorSanitizer in
# every target; an error of either ends the program that met it, so its test fails.
option(KORVU_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(KORVU_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

function(korvu_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# A unity build: each target compiles its sources in batches, each batch one translation unit,
# so that the headers a batch's sources share (Qt's above all, most of a source's compile time)
# are parsed once a batch instead of once a source. In a batch, what a source keeps to itself
# (its unnamed namespace, `static` helpers, macros) is seen by the sources after it: a source that
# cannot share a batch is named with korvu_unity_skip; scripts/check-unity (CTest:
# test_unity_batches) lists every pair of sources of a batch that share such a name.
# -DKORVU_UNITY_BUILD=OFF compiles every source alone, as written.
option(KORVU_UNITY_BUILD "Compile each target's sources in batches (unity build)" ON)
set(KORVU_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per batch of a unity build")

# korvu_build_shape(target): the target's unity build.
function(korvu_build_shape target)
  if(KORVU_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KORVU_UNITY_BATCH_SIZE})
    # A batch includes its sources as headers: GCC would take a test fixture in a source's
    # unnamed namespace for one in a header.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# korvu_unity_skip(target source ...): sources of the target that are compiled on their own
# (their file-local names or macros would meet another source's in a batch). Paths as the
# folder's CMakeLists names them.
function(korvu_unity_skip target)
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# korvu_record_layer(target): what scripts/check-layers reads of a target, in
# <build>/layers/<target>.txt when the build folder is generated: its folder, its sources (those
# its folder's CMakeLists and the ones below add) and the libraries it links.
function(korvu_record_layer name)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/layers/${name}.txt CONTENT
    "dir $<TARGET_PROPERTY:${name},SOURCE_DIR>\nsources $<JOIN:$<TARGET_PROPERTY:${name},SOURCES>,;>\ndeps $<JOIN:$<TARGET_PROPERTY:${name},LINK_LIBRARIES>,;>\n")
endfunction()

# korvu_add_library(name SOURCES ... DEPS ...): a static library of the module's code (or of a
# program's), position-independent so that it can go inside the module. DEPS are the libraries
# its sources may include: those below it in the layer table that it uses.
function(korvu_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  korvu_warnings(${name})
  korvu_build_shape(${name})
  korvu_record_layer(${name})
endfunction()

# korvu_add_shared_library(name SOURCES ... DEPS ...): a layer every process holds once (the
# platform, the database stand-in). Its symbols are all visible; it must link all it uses.
function(korvu_add_shared_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET default
    VISIBILITY_INLINES_HIDDEN OFF
    INSTALL_RPATH "$ORIGIN")
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  korvu_warnings(${name})
  korvu_build_shape(${name})
  korvu_record_layer(${name})
endfunction()

# korvu_add_module(name SOURCES ... DEPS ...): the library a host loads. Only functions marked
# KORVU_EXPORT (module/Export.h) leave it; the static libraries inside it export nothing; a
# symbol it uses and does not link is a link error, not a failure at load.
function(korvu_add_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE KORVU_BUILDING_MODULE)
  set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN")
  target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,--exclude-libs,ALL
    -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/KorvuModule.map)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/KorvuModule.map)
  korvu_warnings(${name})
  korvu_build_shape(${name})
  korvu_record_layer(${name})
endfunction()

# korvu_add_program(name SOURCES ... DEPS ...): an executable of the product.
function(korvu_add_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN")
  korvu_warnings(${name})
  korvu_build_shape(${name})
  korvu_record_layer(${name})
endfunction()

# What every test's environment holds besides its engine: the deployment settings a test run
# stands in for (the module's cipher key; no deployment's value).
set(KORVU_AMBIENTE_TESTE "KORVU_CIPHER_KEY=chave-da-cifra-dos-testes")

# Shared by the two test functions: includes, paths known to the tests, CTest.
function(korvu_setup_test name)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    KORVU_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    KORVU_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KORVU_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # TestDatabase's server databases (tests/support/postgresql); only what a test uses is linked.
  target_link_libraries(${name} PRIVATE korvu_postgresql_teste)
  korvu_warnings(${name})
  korvu_build_shape(${name})
  add_test(NAME ${name} COMMAND ${name})
  # A test that waits on a window nobody answers fails instead of holding the whole run.
  # The sanitizer build runs the same tests several times slower.
  if(KORVU_SANITIZE)
    set(limite 1500)
  else()
    set(limite 300)
  endif()
  # The engine label: sqlite (ctest -L sqlite); korvu_requires_postgresql makes it postgresql.
  # The tests' own cipher key (a deployment sets CIPHER_KEY in its settings).
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${KORVU_AMBIENTE_TESTE}" TIMEOUT ${limite} LABELS sqlite)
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

# korvu_add_benchmark(name SOURCES ... DEPS ...): a Google Benchmark program, run by scripts/bench.
function(korvu_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  korvu_warnings(${name})
  korvu_build_shape(${name})
endfunction()

# korvu_requires_postgresql(test): the test runs against the run's throw-away PostgreSQL server
# (tests/support/postgresql), which CTest starts before it (with the suite's schema in its
# template) and stops after the run.
# With ALSO_SQLITE it runs the same on the embedded engine too, and carries both engine labels.
function(korvu_requires_postgresql name)
  cmake_parse_arguments(ARG "ALSO_SQLITE" "" "" ${ARGN})
  # the server's own fixture too: its stop waits for every test that uses it
  set_property(TEST ${name} APPEND PROPERTY FIXTURES_REQUIRED postgresql postgresql_servidor)
  if(ARG_ALSO_SQLITE)
    set_property(TEST ${name} PROPERTY LABELS sqlite postgresql)
  else()
    set_property(TEST ${name} PROPERTY LABELS postgresql)
  endif()
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "KORVU_PG_ESTADO=${KORVU_PG_ESTADO}")
endfunction()

# korvu_also_through_pgbouncer(test FILTER gtest-filter): the cases of the filter run once more on
# the server, as <test>_pgbouncer with label postgresql, their clients (the test's database and
# its child processes) reaching it through the run's PgBouncer in transaction mode (fixture
# pgbouncer, tests/support/postgresql): what a session keeps must outlive no transaction there.
function(korvu_also_through_pgbouncer name)
  cmake_parse_arguments(ARG "" "FILTER" "" ${ARGN})
  get_test_property(${name} TIMEOUT limite)
  add_test(NAME ${name}_pgbouncer COMMAND $<TARGET_FILE:${name}> "--gtest_filter=${ARG_FILTER}")
  set_tests_properties(${name}_pgbouncer PROPERTIES TIMEOUT ${limite}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KORVU_TESTE_MOTOR=postgresql;KORVU_TESTE_POOLER=pgbouncer;${KORVU_AMBIENTE_TESTE}")
  korvu_requires_postgresql(${name}_pgbouncer)
  set_property(TEST ${name}_pgbouncer APPEND PROPERTY FIXTURES_REQUIRED pgbouncer)
endfunction()

# korvu_on_own_postgresql(test SUFFIX suffix FILTER gtest-filter): the cases of the filter run once
# more as <test>_<suffix> (label postgresql) on a throw-away server of their own (fixture
# postgresql_proprio), with KORVU_TESTE_REINICIAVEL=1: they may restart it under a running job
# (tests/support/postgresql/servidor-teste reiniciar) while the run's server serves the others.
function(korvu_on_own_postgresql name)
  cmake_parse_arguments(ARG "" "SUFFIX;FILTER" "" ${ARGN})
  get_test_property(${name} TIMEOUT limite)
  add_test(NAME ${name}_${ARG_SUFFIX} COMMAND $<TARGET_FILE:${name}> "--gtest_filter=${ARG_FILTER}")
  set_tests_properties(${name}_${ARG_SUFFIX} PROPERTIES TIMEOUT ${limite} LABELS postgresql
    FIXTURES_REQUIRED "postgresql_proprio;postgresql_proprio_servidor" RESOURCE_LOCK postgresql_proprio
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KORVU_TESTE_MOTOR=postgresql;KORVU_TESTE_REINICIAVEL=1;KORVU_PG_ESTADO=${KORVU_PG_ESTADO_PROPRIO};${KORVU_AMBIENTE_TESTE}")
endfunction()

# korvu_also_on_postgresql(test [FILTER gtest-filter]): the test program runs a second time, as
# <test>_postgresql with label postgresql, with KORVU_TESTE_MOTOR=postgresql: its TestDatabase (and
# what its child processes open) is then a fresh database of the run's throw-away server, copied
# from the template. The first run gets label sqlite. FILTER keeps the server run to the cases
# that are about the database (a GoogleTest filter).
function(korvu_also_on_postgresql name)
  cmake_parse_arguments(ARG "" "FILTER" "" ${ARGN})
  set(argumentos)
  if(ARG_FILTER)
    list(APPEND argumentos "--gtest_filter=${ARG_FILTER}")
  endif()
  get_test_property(${name} TIMEOUT limite)
  add_test(NAME ${name}_postgresql COMMAND $<TARGET_FILE:${name}> ${argumentos})
  set_tests_properties(${name}_postgresql PROPERTIES TIMEOUT ${limite}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KORVU_TESTE_MOTOR=postgresql;${KORVU_AMBIENTE_TESTE}")
  korvu_requires_postgresql(${name}_postgresql)
  set_property(TEST ${name} APPEND PROPERTY LABELS sqlite)
endfunction()

list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

# zirko_core_library(<name> SOURCES ... [DEPS ...])
# A subsystem core: plain C++20, never linked against Qt.
function(zirko_core_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  # Keep Qt out of the core: the build fails if a core target links a Qt library,
  # directly or through any library it links (checked once every target exists).
  foreach(dep IN LISTS A_DEPS)
    if(dep MATCHES "^Qt")
      message(FATAL_ERROR "${name} is a core library and must not link ${dep}")
    endif()
  endforeach()
  # (A deferred call reads its variables when it runs: the name is written in now.)
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL zirko_check_core_closure [[${name}]])")
endfunction()

# Every core library's whole link closure is checked once all targets exist:
# a core may not reach Qt through another library either.
function(zirko_check_core_closure name)
  set(pending ${name})
  set(seen "")
  while(pending)
    list(POP_FRONT pending t)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" t "${t}")
    string(REGEX REPLACE "::@.*$" "" t "${t}")
    if(t STREQUAL "" OR t MATCHES "^\\$<" OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    if(t MATCHES "^Qt")
      message(FATAL_ERROR "${name} is a core library and must not link ${t}, not even through its dependencies")
    endif()
    if(TARGET ${t})
      get_target_property(aliased ${t} ALIASED_TARGET)
      if(aliased)
        list(APPEND pending ${aliased})
      endif()
      get_target_property(deps ${t} INTERFACE_LINK_LIBRARIES)
      if(deps)
        list(APPEND pending ${deps})
      endif()
      get_target_property(imported ${t} IMPORTED)
      if(NOT imported)
        get_target_property(deps ${t} LINK_LIBRARIES)
        if(deps)
          list(APPEND pending ${deps})
        endif()
      endif()
    endif()
  endwhile()
endfunction()

# ZIRKO_UNITY: the Qt layers and the test executables compile in unity
# batches (CI), each batch one translation unit that reads the Qt and
# GoogleTest headers once. The files of a batch then share their anonymous
# namespaces: a test file whose helpers repeat another file's names keeps
# them in a namespace of its own (zirko::<file name>).
option(ZIRKO_UNITY "Compile the Qt layers and the tests in unity batches" OFF)
set(ZIRKO_UNITY_BATCH 16 CACHE STRING "Sources per unity batch")
function(zirko_unity name)
  if(ZIRKO_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZIRKO_UNITY_BATCH})
  endif()
endfunction()

# zirko_qt_library(<name> SOURCES ... [DEPS ...])
# The thin Qt layer of a subsystem (windows, devices, sockets).
function(zirko_qt_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  zirko_unity(${name})
endfunction()

# zirko_test(<name> LABELS ... SOURCES ... DEPS ...)
# One GoogleTest executable, its cases registered with CTest.
include(GoogleTest)
function(zirko_test name)
  cmake_parse_arguments(A "" "TIMEOUT;APP;COST" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  # APP gui|core: a main that starts a QApplication (offscreen) or a
  # QCoreApplication before the first test.
  if(A_APP)
    set(main zirko_test_main_${A_APP})
  else()
    set(main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${A_DEPS} zirko_test_support GTest::gtest GTest::gmock ${main})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # Fixtures and helper scripts are found through the source tree's path.
  target_compile_definitions(${name} PRIVATE ZIRKO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  zirko_unity(${name})
  if(NOT A_LABELS)
    set(A_LABELS unit)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  # A value-parameterised case is named by its table's name generator (or its
  # index), never by the printed parameter: a struct prints as its raw bytes,
  # pointers included, which change from build to build.
  # COST: a parallel ctest with no timings of its own yet (a fresh build
  # directory, as in CI) starts the tests of higher cost first, so the long
  # ones run beside the rest instead of last and alone (the fuzz runs, 30 s
  # each, carry 1000).
  set(coste)
  if(A_COST)
    set(coste COST ${A_COST})
  endif()
  gtest_discover_tests(${name}
    NO_PRETTY_VALUES
    PROPERTIES LABELS "${A_LABELS}" TIMEOUT ${A_TIMEOUT}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${coste}
    DISCOVERY_TIMEOUT 60)
endfunction()

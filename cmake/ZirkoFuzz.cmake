# zirko_fuzz(<name> SOURCES ... [LIBS ...] [CORPUS dir])
# A fuzz target built with AddressSanitizer and UBSan: libFuzzer when clang
# links it, else the same target under a deterministic random driver built
# with the default compiler. Registered as the ctest <name> with label fuzz.
# Each run lasts ZIRKO_FUZZ_SECONDS (default 30 s); scripts/fuzz runs longer.
# SOURCES are compiled straight into the target (no project library is linked,
# so every object carries the sanitizers); LIBS are system libraries (-lsodium).
# Line tables alone (-g1) give a crash's stack every frame with its line.
set(ZIRKO_FUZZ_DRIVER ${PROJECT_SOURCE_DIR}/tests/support/fuzz/random_driver.cpp)
find_program(ZIRKO_CLANGXX NAMES clang++ clang++-14)
if(ZIRKO_CLANGXX AND NOT DEFINED ZIRKO_LIBFUZZER_OK)
  # clang without its fuzzer runtime cannot link a libFuzzer target.
  set(prueba ${CMAKE_BINARY_DIR}/libfuzzer_check.cpp)
  file(WRITE ${prueba} "#include <cstdint>\n#include <cstddef>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
  execute_process(COMMAND ${ZIRKO_CLANGXX} -fsanitize=fuzzer,address,undefined ${prueba}
                          -o ${CMAKE_BINARY_DIR}/libfuzzer_check
                  RESULT_VARIABLE resultado OUTPUT_QUIET ERROR_QUIET)
  if(resultado EQUAL 0)
    set(ZIRKO_LIBFUZZER_OK ON CACHE INTERNAL "clang links libFuzzer targets")
  else()
    set(ZIRKO_LIBFUZZER_OK OFF CACHE INTERNAL "clang links libFuzzer targets")
  endif()
endif()

# ZIRKO_FUZZ=OFF leaves the fuzz targets out. They carry the sanitizers of
# their own whatever the build's flags; CI builds and runs them in the
# sanitized build (scripts/sanitize).
option(ZIRKO_FUZZ "Build the fuzz targets and register their runs" ON)

function(zirko_fuzz name)
  if(NOT ZIRKO_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  set(salida ${CMAKE_BINARY_DIR}/bin/${name})
  set(fuentes ${A_SOURCES})
  if(ZIRKO_CLANGXX AND ZIRKO_LIBFUZZER_OK)
    set(banderas -fsanitize=fuzzer,address,undefined)
    set(compilador ${ZIRKO_CLANGXX})
  else()
    list(APPEND fuentes ${ZIRKO_FUZZ_DRIVER})
    set(banderas -fsanitize=address,undefined)
    set(compilador ${CMAKE_CXX_COMPILER})
  endif()
  # Every header of the project may change what the sources compile to.
  file(GLOB_RECURSE cabeceras CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/*.h
       ${PROJECT_SOURCE_DIR}/modem/*.h ${PROJECT_SOURCE_DIR}/logbook/*.h
       ${PROJECT_SOURCE_DIR}/settings/*.h ${PROJECT_SOURCE_DIR}/rig/*.h
       ${PROJECT_SOURCE_DIR}/spots/*.h ${PROJECT_SOURCE_DIR}/remote/*.h
       ${PROJECT_SOURCE_DIR}/ui/*.h ${PROJECT_SOURCE_DIR}/station/*.h)
  add_custom_command(OUTPUT ${salida}
    COMMAND ${compilador} -std=c++20 -O1 -g1 ${banderas} -fno-sanitize-recover=undefined
            -I${PROJECT_SOURCE_DIR} ${fuentes} ${A_LIBS} -o ${salida}
    DEPENDS ${fuentes} ${cabeceras}
    COMMENT "Building the fuzz target ${name}"
    VERBATIM)
  add_custom_target(${name}_target ALL DEPENDS ${salida})
  if(NOT A_CORPUS)
    set(A_CORPUS ${CMAKE_CURRENT_BINARY_DIR}/${name}_no_seeds)
    file(MAKE_DIRECTORY ${A_CORPUS})
  endif()
  add_test(NAME ${name}
    COMMAND sh -c "corpus=$(mktemp -d) && trap 'rm -rf \"$corpus\"' EXIT && \"$0\" -max_total_time=\${ZIRKO_FUZZ_SECONDS:-30} -timeout=20 -rss_limit_mb=1024 -print_final_stats=1 \"$corpus\" \"$1\""
            ${salida} ${A_CORPUS})
  # A high cost makes ctest start the fuzz runs first, beside the other tests.
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 1800 COST 1000)
endfunction()

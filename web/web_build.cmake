# The build for the web page, with emscripten (emcmake cmake): the game and
# the unit tests that need no window, compiled to WebAssembly. SDL2, libpng,
# zlib (whose port cannot be fetched offline) and Google Benchmark stay out; GoogleTest is compiled from its source.
# The game's data comes from the native build's generator
# (KESTROVANE_NATIVE_DATA, as ./web.sh passes it).

# Nothing of the build machine's own libraries may be found for WebAssembly.
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_LIBDIR} "")

# The game ends a run by throwing; Asyncify works with JavaScript's
# exceptions, not with WebAssembly's.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The picture's copies and compares are whole rows: WebAssembly's own memory
# copy and fill do them (every browser of the last years has them).
add_compile_options(-mbulk-memory)
add_link_options(-mbulk-memory)

set(KESTROVANE_NATIVE_DATA "" CACHE PATH "The data the native build generated")
set(KESTROVANE_DATA_DIR ${KESTROVANE_NATIVE_DATA} CACHE INTERNAL "")

set(KESTROVANE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
# Its targets come with the GTest:: names the tests link.
add_subdirectory(${KESTROVANE_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The tests run under node, with the build machine's files as their own.
find_program(KESTROVANE_NODE node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KESTROVANE_NODE};--no-experimental-fetch)
set(KESTROVANE_TEST_LINK_OPTIONS -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=1)

enable_testing()
include(GoogleTest)

add_subdirectory(src)
add_subdirectory(tests)

# The autopilot's whole game, headless, timed a frame at a time: the same
# program as the native bench, run under node by bench/web_bench.sh.
add_executable(round_bench ${PROJECT_SOURCE_DIR}/bench/round_bench.cpp)
target_link_libraries(round_bench PRIVATE kestrovane_autopilot kestrovane_trace kestrovane_shell
                                          kestrovane_host_headless)
target_compile_definitions(round_bench PRIVATE KESTROVANE_DATA_DIR="${KESTROVANE_DATA_DIR}")
# Its files in memory, as the page has them: under Asyncify, an fsync on
# node's own files fails in this emscripten.
target_link_options(round_bench PRIVATE -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sASYNCIFY=1
    "SHELL:--embed-file ${KESTROVANE_DATA_DIR}@${KESTROVANE_DATA_DIR}")
set_target_properties(round_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

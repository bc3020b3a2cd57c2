# Included from src/CMakeLists.txt in the emscripten build: the web host's
# layer and the page's program, put together with the page into site/.
kestrovane_layer(host/web DEPS kestrovane_host_realtime)

set(KESTROVANE_SITE_DIR ${CMAKE_BINARY_DIR}/site)
# The page's script, in the order it is loaded ahead of the program.
set(page_scripts file_system_fix.js address.js player_files.js program_memory.js run_end.js
                 page.js)
list(TRANSFORM page_scripts PREPEND ${PROJECT_SOURCE_DIR}/web/)
list(TRANSFORM page_scripts PREPEND "SHELL:--pre-js " OUTPUT_VARIABLE page_script_options)

add_executable(kestrovane app/web_main.cpp)
target_link_libraries(kestrovane PRIVATE kestrovane_app kestrovane_host_web kestrovane_shell)
set_target_properties(kestrovane PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY
                                                         ${KESTROVANE_SITE_DIR})
target_link_options(kestrovane PRIVATE
    -sASYNCIFY=1 -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1
    -sEXPORTED_RUNTIME_METHODS=[FS,callMain] -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
    ${page_script_options}
    "SHELL:--preload-file ${KESTROVANE_NATIVE_DATA}@/data")
set_property(TARGET kestrovane APPEND PROPERTY LINK_DEPENDS ${page_scripts})

include(${PROJECT_SOURCE_DIR}/web/site_files.cmake)

# Included from src/CMakeLists.txt in the emscripten build: the web host's
# layer and the page's program, put together with the page into site/.
kestrovane_layer(host/web DEPS kestrovane_host_realtime)

set(KESTROVANE_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(page_script ${PROJECT_SOURCE_DIR}/web/page.js)

add_executable(kestrovane app/web_main.cpp)
target_link_libraries(kestrovane PRIVATE kestrovane_app kestrovane_host_web kestrovane_shell)
set_target_properties(kestrovane PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY
                                                         ${KESTROVANE_SITE_DIR})
target_link_options(kestrovane PRIVATE
    -sASYNCIFY=1 -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,callMain] -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
    --pre-js ${page_script}
    "SHELL:--preload-file ${KESTROVANE_NATIVE_DATA}@/data")
set_property(TARGET kestrovane APPEND PROPERTY LINK_DEPENDS ${page_script})

include(${PROJECT_SOURCE_DIR}/web/site_files.cmake)

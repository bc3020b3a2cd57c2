# cmake -DSCRIPT=web/site_version.cmake -DWORK=DIR -P site_version_test.cmake
# The service worker's version is the same for the same files, another for a
# changed byte, and a file missing from the site fails the build.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/site/icons)
file(WRITE ${WORK}/site/index.html "page")
file(WRITE ${WORK}/site/icons/icon.png "icon")
file(WRITE ${WORK}/worker.js "version @KESTROVANE_SITE_VERSION@ files [@KESTROVANE_SITE_FILES@]")

function(write_worker files result)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -DSITE=${WORK}/site "-DFILES=${files}" -DSOURCE=${WORK}/worker.js
                -DOUTPUT=${WORK}/out.js -P ${SCRIPT}
        RESULT_VARIABLE status ERROR_QUIET)
    if(status EQUAL 0)
        file(READ ${WORK}/out.js written)
    else()
        set(written "failed")
    endif()
    set(${result} "${written}" PARENT_SCOPE)
endfunction()

write_worker("index.html;icons/icon.png" first)
if(NOT first MATCHES "^version [0-9a-f]+ files \\['index.html', 'icons/icon.png'\\]\n?$")
    message(FATAL_ERROR "the files are listed in order, quoted: ${first}")
endif()
string(REGEX REPLACE "^version ([0-9a-f]+) .*" "\\1" version "${first}")
string(LENGTH "${version}" length)
if(NOT length EQUAL 16)
    message(FATAL_ERROR "the version is 16 hex digits: ${version}")
endif()

write_worker("index.html;icons/icon.png" again)
if(NOT again STREQUAL first)
    message(FATAL_ERROR "the same files give the same version: ${again}, ${first}")
endif()

file(WRITE ${WORK}/site/icons/icon.png "icoN")
write_worker("index.html;icons/icon.png" changed)
if(changed STREQUAL first)
    message(FATAL_ERROR "a changed byte, the size the same, gives another version")
endif()

write_worker("index.html;missing.js" missing)
if(NOT missing STREQUAL "failed")
    message(FATAL_ERROR "a file missing from the site fails")
endif()
file(REMOVE_RECURSE ${WORK})

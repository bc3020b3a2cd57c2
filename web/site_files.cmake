# Included from web_page.cmake: the site around the program (the page, its
# scripts and style, the licence, the icons, the link preview, the web app
# manifest) and the service worker that keeps it all for offline play, with
# the version of the files it keeps written in. The icons and the preview
# come from the native build (KESTROVANE_NATIVE_BUILD, as ./web.sh passes it):
# its data generator draws the icons, its round 1 screenshot is the preview.
set(KESTROVANE_NATIVE_BUILD "" CACHE PATH "The native build, for its data generator and screenshot")
if(NOT IS_DIRECTORY "${KESTROVANE_NATIVE_BUILD}")
    message(FATAL_ERROR "The site needs a native build: configure with "
                        "-DKESTROVANE_NATIVE_BUILD=DIR, as ./web.sh does")
endif()
set(KESTROVANE_SITE_URL "" CACHE STRING
    "Where the site is served (ending in /), for link previews that want a whole address")
set(KESTROVANE_SITE_DESCRIPTION "An arcade shooting game from the days of DOS, in the browser: \
move the gun along the ground and shoot down the helicopters, bombers and paratroopers.")

set(web_dir ${PROJECT_SOURCE_DIR}/web)
set(site ${KESTROVANE_SITE_DIR})
configure_file(${web_dir}/index.html ${site}/index.html @ONLY)
configure_file(${web_dir}/manifest.webmanifest ${site}/manifest.webmanifest @ONLY)

set(copied page.css controls.js loading.js audio_worklet.js touch.css touch.js)
list(TRANSFORM copied PREPEND ${site}/ OUTPUT_VARIABLE copied_outputs)
list(TRANSFORM copied PREPEND ${web_dir}/ OUTPUT_VARIABLE copied_sources)
add_custom_command(
    OUTPUT ${copied_outputs} ${site}/LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${copied_sources} ${site}/
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${site}/LICENSE.txt
    DEPENDS ${copied_sources} ${PROJECT_SOURCE_DIR}/LICENSE
    VERBATIM)

# The favicon, the touch icon and the manifest's two.
set(icon_sizes 32 180 192 512)
set(icon_files "")
foreach(size ${icon_sizes})
    list(APPEND icon_files icons/${size}x${size}/apps/kestrovane.png)
endforeach()
list(TRANSFORM icon_files PREPEND ${site}/ OUTPUT_VARIABLE icon_outputs)
set(native_datagen ${KESTROVANE_NATIVE_BUILD}/tools/kestrovane-datagen)
set(native_screenshot ${KESTROVANE_NATIVE_BUILD}/dist/round1.png)
add_custom_command(
    OUTPUT ${icon_outputs}
    COMMAND ${native_datagen} --icons ${site}/icons ${icon_sizes}
    DEPENDS ${native_datagen}
    COMMENT "Drawing the site's icons"
    VERBATIM)
add_custom_command(
    OUTPUT ${site}/preview.png
    COMMAND ${CMAKE_COMMAND} -E copy ${native_screenshot} ${site}/preview.png
    DEPENDS ${native_screenshot}
    VERBATIM)

set(site_files index.html manifest.webmanifest ${copied} LICENSE.txt ${icon_files} preview.png
               kestrovane.js kestrovane.wasm kestrovane.data)
add_custom_command(
    OUTPUT ${site}/service_worker.js
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} "-DFILES=${site_files}"
            -DSOURCE=${web_dir}/service_worker.js -DOUTPUT=${site}/service_worker.js
            -P ${web_dir}/site_version.cmake
    DEPENDS kestrovane ${copied_outputs} ${site}/LICENSE.txt ${icon_outputs} ${site}/preview.png
            ${site}/index.html ${site}/manifest.webmanifest ${web_dir}/service_worker.js
            ${web_dir}/site_version.cmake
    COMMENT "Writing the service worker for this version of the site"
    VERBATIM)
add_custom_target(site ALL DEPENDS ${site}/service_worker.js)

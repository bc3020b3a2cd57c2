# cmake -DSITE=DIR -DFILES="NAME;..." -DSOURCE=FILE -DOUTPUT=FILE -P site_version.cmake
# Writes the service worker with the site's version, a hash of its files'
# contents, and their list.
set(listed "")
foreach(name ${FILES})
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND listed "${hash} ${name}\n")
    list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 version "${listed}")
string(SUBSTRING ${version} 0 16 KESTROVANE_SITE_VERSION)
list(JOIN quoted ", " KESTROVANE_SITE_FILES)
configure_file(${SOURCE} ${OUTPUT} @ONLY)

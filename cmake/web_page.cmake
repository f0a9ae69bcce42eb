# Run after the page's build: puts web/ (the page, its manifest, icons and offline worker) beside the game's
# files. Every file the page loads gets its version in its address (?v= and the start of its SHA-256), so
# that a host may keep it for a year; the worker is given the files to keep and the page's digest; and
# every file a browser may fetch gets a .br and a .gz beside it, for a host that sends those as they are.
#   cmake -DSOURCE=<repo>/web -DOUT=<build/web> -P web_page.cmake
include(${CMAKE_CURRENT_LIST_DIR}/web_compress.cmake)

# The files that web/ holds as they are, and the ones the build writes from a template.
file(GLOB page_files RELATIVE ${SOURCE} ${SOURCE}/*)
set(templates index.html manifest.webmanifest sw.js)
list(REMOVE_ITEM page_files ${templates})
foreach(name ${page_files})
  file(COPY_FILE ${SOURCE}/${name} ${OUT}/${name} ONLY_IF_DIFFERENT)
endforeach()

function(version_of name variable)
  file(SHA256 ${OUT}/${name} digest)
  string(SUBSTRING ${digest} 0 12 digest)
  set(${variable} ${digest} PARENT_SCOPE)
endfunction()
# Written only when their text changes, so that their compressed copies are made again only then.
function(write_from_template name)
  configure_file(${SOURCE}/${name} ${OUT}/${name} @ONLY)
endfunction()

version_of(stackhive.js V_JS)
version_of(stackhive.wasm V_WASM)
version_of(stackhive.data V_DATA)
version_of(icon.svg V_ICON_SVG)
version_of(icon-192.png V_ICON_192)
version_of(icon-512.png V_ICON_512)
write_from_template(manifest.webmanifest)
version_of(manifest.webmanifest V_MANIFEST)
write_from_template(index.html)

# The worker keeps the page and what it needs to play, taken from the browser's own cache where the page
# has just fetched them; the larger icons only once something fetches them. The page's digest tells it
# whether the copy it got is this build's page, and names the store, so a new build brings a new one.
file(SHA256 ${OUT}/index.html STACKHIVE_WEB_PAGE_DIGEST)
string(SUBSTRING ${STACKHIVE_WEB_PAGE_DIGEST} 0 16 STACKHIVE_WEB_VERSION)
set(STACKHIVE_WEB_FILES "'stackhive.js?v=${V_JS}', 'stackhive.wasm?v=${V_WASM}', 'stackhive.data?v=${V_DATA}', \
'manifest.webmanifest?v=${V_MANIFEST}', 'icon.svg?v=${V_ICON_SVG}'")
set(STACKHIVE_WEB_LATER_FILES "'icon-192.png?v=${V_ICON_192}', 'icon-512.png?v=${V_ICON_512}'")
write_from_template(sw.js)

set(served index.html sw.js manifest.webmanifest stackhive.js stackhive.wasm stackhive.data ${page_files})
list(TRANSFORM served PREPEND ${OUT}/)
compress_beside("${served}")

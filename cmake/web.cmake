# The game for the browser: build/web/ gets the page (web/index.html), stackhive.js, stackhive.wasm
# and stackhive.data (the levels, the store's data and the labels' font, cut down to the characters
# the labels draw). The command-line game is built too, as stackhive-node.js, for node: the same
# code and options, with the files of the machine it runs on.

set(WEB_DATA ${CMAKE_CURRENT_BINARY_DIR}/page-data)
set(WEB_FONT ${WEB_DATA}/assets/fonts/Comfortaa-Bold.ttf)
find_program(PYFTSUBSET pyftsubset REQUIRED)
# ASCII, Latin-1 and Latin Extended-A: the letters a typed name can hold; others draw as '?'.
add_custom_command(OUTPUT ${WEB_FONT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_DATA}/assets/fonts
  COMMAND ${PYFTSUBSET} ${STACKHIVE_FONT} --unicodes=U+0020-007E,U+00A0-017F --layout-features=
    --no-hinting --desubroutinize --name-IDs= --drop-tables+=GSUB,GPOS,GDEF,kern,DSIG --output-file=${WEB_FONT}
  DEPENDS ${STACKHIVE_FONT}
  COMMENT "Cutting the labels' font down to the characters they draw")
set(WEB_DATA_FILES ${WEB_FONT})
foreach(file levels.json StoreData.json)
  add_custom_command(OUTPUT ${WEB_DATA}/assets/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/assets/${file} ${WEB_DATA}/assets/${file}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/${file})
  list(APPEND WEB_DATA_FILES ${WEB_DATA}/assets/${file})
endforeach()
add_custom_target(stackhive_web_data DEPENDS ${WEB_DATA_FILES})

# SHA-256 for the save file, from the npm package scripts/install-deps installs, run before the
# game's script and left out of the closure compiler's reach. Its module test is kept from node's.
set(WEB_SHA256 ${CMAKE_CURRENT_SOURCE_DIR}/node_modules/js-sha256/build/sha256.min.js)
if(NOT EXISTS ${WEB_SHA256})
  message(FATAL_ERROR "${WEB_SHA256} is missing: run scripts/install-deps")
endif()
set(WEB_EXTERN_PRE_JS ${CMAKE_CURRENT_BINARY_DIR}/sha256.pre.js)
file(READ ${WEB_SHA256} WEB_SHA256_TEXT)
# Its stand-ins for Array.isArray and ArrayBuffer.isView, which every browser the page is for has.
string(REPLACE [[!s.JS_SHA256_NO_NODE_JS&&Array.isArray||(Array.isArray=function(t){return"[object Array]"===Object.prototype.toString.call(t)}),]]
  "" WEB_SHA256_TEXT "${WEB_SHA256_TEXT}")
string(REPLACE [[!f||!s.JS_SHA256_NO_ARRAY_BUFFER_IS_VIEW&&ArrayBuffer.isView||(ArrayBuffer.isView=function(t){return"object"==typeof t&&t.buffer&&t.buffer.constructor===ArrayBuffer});]]
  "" WEB_SHA256_TEXT "${WEB_SHA256_TEXT}")
file(WRITE ${WEB_EXTERN_PRE_JS}.in "(function () { var module, define;\n${WEB_SHA256_TEXT}\n})();\n")
configure_file(${WEB_EXTERN_PRE_JS}.in ${WEB_EXTERN_PRE_JS} COPYONLY)

set(WEB_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web)
set(WEB_LIBRARY ${WEB_SOURCE}/web_library.js)
set(WEB_PRE_JS ${WEB_SOURCE}/web_pre.js)

# What both builds share: WebGL 2 for the GL ES 3 renderer, a growing heap, the small allocator.
set(WEB_COMMON_LINK -sALLOW_MEMORY_GROWTH=1 -sMALLOC=emmalloc -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sTEXTDECODER=2 -sDYNAMIC_EXECUTION=0 --js-library ${WEB_LIBRARY})
# The browsers the page is for: those with WebGL 2 and wasm exceptions (Chrome and Edge 95, Firefox 100,
# Safari 15.2), so that the script carries no code for older ones.
set(WEB_BROWSERS -sMIN_CHROME_VERSION=95 -sMIN_EDGE_VERSION=95 -sMIN_FIREFOX_VERSION=100
  -sMIN_SAFARI_VERSION=150200)

# The closure compiler (from npm, through scripts/install-deps) shrinks the page's script by half.
set(WEB_CLOSURE ${CMAKE_CURRENT_SOURCE_DIR}/node_modules/.bin/google-closure-compiler)
if(NOT EXISTS ${WEB_CLOSURE})
  message(FATAL_ERROR "${WEB_CLOSURE} is missing: run scripts/install-deps")
endif()
function(add_web_page target)
  add_executable(${target} ${ARGN} ${CMAKE_SOURCE_DIR}/src/app/web_main.cpp)
  add_dependencies(${target} stackhive_web_data)
  target_link_libraries(${target} PRIVATE stackhive_app stackhive_warnings)
  target_link_options(${target} PRIVATE ${WEB_COMMON_LINK} ${WEB_BROWSERS} -sENVIRONMENT=web -lidbfs.js --closure 1
    --pre-js ${WEB_PRE_JS} --extern-pre-js ${WEB_EXTERN_PRE_JS} --preload-file ${WEB_DATA}/assets@/assets)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME stackhive
    LINK_DEPENDS "${WEB_LIBRARY};${WEB_PRE_JS};${WEB_EXTERN_PRE_JS};${WEB_DATA_FILES}")
endfunction()
add_web_page(stackhive_web)
# The same page able to play a script first (?script=URL), for measuring frames: build/web/script/,
# built only when asked for (--target stackhive_web_script), so that the game's download carries no
# script runner.
add_web_page(stackhive_web_script EXCLUDE_FROM_ALL)
target_compile_definitions(stackhive_web_script PRIVATE STACKHIVE_WEB_SCRIPTS=1)
set_target_properties(stackhive_web_script PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/script)
set(WEB_SCRIPT_FILES stackhive.js stackhive.wasm stackhive.data)
list(TRANSFORM WEB_SCRIPT_FILES PREPEND ${CMAKE_CURRENT_BINARY_DIR}/script/)
add_custom_command(TARGET stackhive_web_script POST_BUILD
  COMMAND ${CMAKE_COMMAND} "-DFILES=${WEB_SCRIPT_FILES}" -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web_compress.cmake
  COMMENT "Compressing the script page's files for the server" VERBATIM)

# Our own page (emscripten's generated one goes through a minifier that fails here), the files that
# let a phone keep it (manifest, icons) and the offline worker, each file's version in the addresses
# that load it, and a .br and a .gz beside every file the page loads (cmake/web_page.cmake).
# Run on every build (it only copies what changed), so that an edit to the page alone reaches build/web.
add_custom_target(stackhive_web_page ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/web -DOUT=${CMAKE_CURRENT_BINARY_DIR}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web_page.cmake
  COMMENT "Putting the page, its manifest, icons and offline worker beside the game, and compressing them")
add_dependencies(stackhive_web_page stackhive_web)

# The command-line game under node: headless runs, scripts and the bot, reading and writing real files.
set_target_properties(stackhive PROPERTIES OUTPUT_NAME stackhive-node LINK_DEPENDS "${WEB_LIBRARY}")
# Compiled at once: node has fetch, which the loader would try on a file path.
target_link_options(stackhive PRIVATE ${WEB_COMMON_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
  -sWASM_ASYNC_COMPILATION=0
  -sUSE_GLFW=3)

# Code that runs once a scene, a level or a save (building scenes, the command line, the platform's set-up,
# reading and writing files) is compiled for size, while the frame's code (the engine's and the game's
# components, the bot) keeps STACKHIVE_WEB_OPT. Empty: everything at STACKHIVE_WEB_OPT.
set(STACKHIVE_WEB_COLD_OPT "-Oz" CACHE STRING "Optimisation level of the web build's scene, app and platform code")
if(STACKHIVE_WEB_COLD_OPT)
  foreach(lib stackhive_scenes stackhive_app stackhive_platform)
    target_compile_options(${lib} PRIVATE ${STACKHIVE_WEB_COLD_OPT})
  endforeach()
  # The bot chooses a move every few frames of its levels: it keeps the frame's level.
  set_source_files_properties(src/app/autoplay.cpp TARGET_DIRECTORY stackhive_app PROPERTIES COMPILE_OPTIONS
    ${STACKHIVE_WEB_OPT})
  # The engine's pieces that run once a font or a mesh (the font library, building meshes), and the recording
  # of a drawn frame, which the platform's renderer did at this level before the engine took it over and which
  # headless runs never do. The font's baking and the picture atlas keep the frame's level: they fill and
  # resample megabytes of pixels while the page's start and the menu's first frames wait.
  set_source_files_properties(src/engine/render/stb_truetype.cpp
    src/engine/render/mesh_builder.cpp src/engine/render/frame_recorder.cpp src/engine/render/frame_ad_layer.cpp
    TARGET_DIRECTORY stackhive_engine PROPERTIES COMPILE_OPTIONS ${STACKHIVE_WEB_COLD_OPT})
  # The services (files, preferences, commits, ads, analytics; the sound source alone plays in the frame),
  # the saves, the menus, the game's managers, the levels' file and what a level starts with (its cells'
  # data, its tiles' colours), and the interface's end cards and rewards: they run when a scene or a level
  # starts or ends, or a player taps a menu. Every file that reads or writes JSON is among them, so the JSON
  # library's code is compiled for size too.
  file(GLOB WEB_COLD_ENGINE CONFIGURE_DEPENDS src/engine/services/*.cpp)
  list(REMOVE_ITEM WEB_COLD_ENGINE ${CMAKE_CURRENT_SOURCE_DIR}/src/engine/services/audio_source.cpp)
  file(GLOB WEB_COLD_GAME CONFIGURE_DEPENDS src/services/*.cpp src/persist/*.cpp src/meta/*.cpp src/game/*.cpp
    src/board/layout_file.cpp src/board/grid_info_assigner.cpp src/board/info_manager.cpp src/board/texture_*.cpp
    src/board/tile_palette.cpp src/hud/level_end_show.cpp src/hud/ui_manager.cpp src/hud/coins_manager.cpp
    src/hud/cash_burst.cpp src/hud/economy_system.cpp)
  # What a frame of play runs there: the back key's check and the camera's framing.
  list(REMOVE_ITEM WEB_COLD_GAME ${CMAKE_CURRENT_SOURCE_DIR}/src/meta/back_key.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/src/game/camera_manager.cpp)
  set_source_files_properties(${WEB_COLD_ENGINE} TARGET_DIRECTORY stackhive_engine PROPERTIES COMPILE_OPTIONS
    ${STACKHIVE_WEB_COLD_OPT})
  set_source_files_properties(${WEB_COLD_GAME} TARGET_DIRECTORY stackhive_game PROPERTIES COMPILE_OPTIONS
    ${STACKHIVE_WEB_COLD_OPT})
endif()

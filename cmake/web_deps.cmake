# The libraries the game takes from Debian, for the emscripten toolchain: the header-only ones are
# seen through a folder of links (the whole of /usr/include would bring the host's C library with
# it), and the sound, window and WebGL come with emscripten itself.
find_package(nlohmann_json 3.10 QUIET)
if(NOT TARGET nlohmann_json::nlohmann_json)
  set(WEB_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${WEB_HOST_HEADERS})
  foreach(dir nlohmann stb tweeny)
    if(NOT EXISTS /usr/include/${dir})
      message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps")
    endif()
    file(CREATE_LINK /usr/include/${dir} ${WEB_HOST_HEADERS}/${dir} SYMBOLIC)
  endforeach()
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${WEB_HOST_HEADERS})
endif()
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_libraries(OpenAL::OpenAL INTERFACE -lopenal)

# Emscripten's libc++ has only the experimental coroutine header (engine/coro.hpp takes it), which its
# clang marks as going away.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Wasm exceptions, as natively: a bad preferences file is reported and kept, not fatal.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The optimisation level of the game's code and of the link's pass over the whole wasm; the code that
# runs once a scene has its own level (STACKHIVE_WEB_COLD_OPT, cmake/web.cmake). -O3 for the frame's
# code and -Oz for the rest plays the bot in node as fast as -O3 everywhere, four times as fast as -Oz
# everywhere (-Os is no faster than -Oz), for a download a little smaller than -O2's (see the README).
set(STACKHIVE_WEB_OPT "-O3" CACHE STRING "Optimisation level of the web build's code and link")
set(CMAKE_CXX_FLAGS_RELEASE "${STACKHIVE_WEB_OPT} -DNDEBUG")
# Optimised across the game's libraries at the link (with Debian's LTO builds of the system libraries),
# the page's wasm is 15 kB smaller compressed; each link takes half a minute longer on 2 cores.
option(STACKHIVE_WEB_LTO "Optimise the web build across its libraries at the link" ON)
if(STACKHIVE_WEB_LTO)
  add_compile_options(-flto)
  add_link_options(-flto)
endif()

# Emscripten's linker runs node on its own JavaScript tools (which need Debian's node modules) and the
# closure compiler from npm; the link gets both whichever way the build is started.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
  EM_CLOSURE_COMPILER=${CMAKE_SOURCE_DIR}/node_modules/.bin/google-closure-compiler)

# The browser build (configure with emcmake): the same game sources with platform/web/ in place
# of platform/sdl/, written out as a plain static folder <build>/site that any static host can
# serve: index.html, the wasm and its JS, the baked assets, the manifest and the service worker.
#
#   emcmake cmake -S . -B build/web -G Ninja && cmake --build build/web

set(SLOTGAME_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(CMAKE_EXECUTABLE_SUFFIX ".js")

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS
     platform/*.cpp platform/adnet/*.cpp platform/web/*.cpp
     state/*.cpp engine/*.cpp ui/*.cpp slot/*.cpp compare/*.cpp bonus/*.cpp shell/*.cpp ads/*.cpp app/*.cpp)
# The browser has no SQLite: the web store (platform/RecordStore) keeps the settings instead.
list(FILTER WEB_SOURCES EXCLUDE REGEX "/app/main\\.cpp$|/platform/SqliteStore\\.cpp$|/platform/StoreLock\\.cpp$")

# Header-only system libraries: a folder holding only links to them goes on the include path;
# all of /usr/include would put the host's C library in front of emscripten's.
set(header_links ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${header_links})
foreach(lib CLI nlohmann)
  if(NOT EXISTS ${header_links}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${header_links}/${lib} SYMBOLIC)
  endif()
endforeach()

add_executable(slotgame ${WEB_SOURCES})
target_include_directories(slotgame PRIVATE ${CMAKE_SOURCE_DIR})
target_include_directories(slotgame SYSTEM PRIVATE ${header_links})
set_target_properties(slotgame PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SLOTGAME_SITE_DIR}
                      # Debian's emscripten finds its JS optimiser's parser (acorn) only here.
                      CXX_LINKER_LAUNCHER "env;NODE_PATH=/usr/share/nodejs")
target_link_options(slotgame PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free)

# The pictures are baked by a host tool (tools/art/bake_picture, on SDL_image), so a small host
# build of the desktop project bakes the assets folder, and the site gets a copy of it.
set(host_dir ${CMAKE_BINARY_DIR}/host)
add_custom_target(game_assets
  COMMAND ${CMAKE_COMMAND} -E env --unset=CC --unset=CXX --unset=EMSCRIPTEN
          ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} -B ${host_dir} -G Ninja -DCMAKE_BUILD_TYPE=Release
          -DSLOTGAME_TESTS=OFF -DSLOTGAME_BENCHMARKS=OFF
  COMMAND ${CMAKE_COMMAND} --build ${host_dir} --target game_assets
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${host_dir}/assets ${SLOTGAME_SITE_DIR}/assets
  COMMENT "Baking the assets with the host tools"
  VERBATIM)

# The page, the icons, the asset list and the service worker's cache list (with a version that
# changes whenever any file of the site does).
find_program(SLOTGAME_PYTHON3 python3 HINTS /usr/bin REQUIRED)
find_program(SLOTGAME_CWEBP cwebp)
if(NOT SLOTGAME_CWEBP)
  message(FATAL_ERROR "cwebp was not found. It writes the site's pictures as WebP.\n"
                      "Install it with: apt-get install webp")
endif()
file(GLOB web_page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
add_custom_target(site ALL
  COMMAND ${SLOTGAME_PYTHON3} ${CMAKE_SOURCE_DIR}/web/make_site.py
          --page ${CMAKE_SOURCE_DIR}/web --art ${CMAKE_SOURCE_DIR}/assets/svg --site ${SLOTGAME_SITE_DIR}
          --raw ${host_dir}/art-raw --cwebp ${SLOTGAME_CWEBP}
  DEPENDS ${web_page_files}
  COMMENT "Writing the site folder ${SLOTGAME_SITE_DIR}"
  VERBATIM)
add_dependencies(site slotgame game_assets)

# The browser build (configure with emcmake): the same game sources with platform/web/ in place
# of platform/sdl/, written out as a plain static folder <build>/site that any static host can
# serve: index.html, the wasm and its JS, the baked assets, the manifest and the service worker.
#
#   emcmake cmake -S . -B build/web -G Ninja && cmake --build build/web

set(SLOTGAME_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(CMAKE_EXECUTABLE_SUFFIX ".js")

# Header-only system libraries: a folder holding only links to them goes on the include path;
# all of /usr/include would put the host's C library in front of emscripten's.
set(header_links ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${header_links})
foreach(lib CLI nlohmann)
  if(NOT EXISTS ${header_links}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${header_links}/${lib} SYMBOLIC)
  endif()
endforeach()

# The desktop's layers (cmake/Layers.cmake): one object library per folder, each compiled
# against the include root of the folders it may use. The browser has no SQLite: the web store
# (platform/RecordStore) keeps the settings instead.
file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS platform/*.cpp)
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX "/platform/SqliteStore\\.cpp$|/platform/StoreLock\\.cpp$")
add_library(platform OBJECT ${PLATFORM_SOURCES})
slotgame_include_root(platform platform)
target_include_directories(platform INTERFACE ${CMAKE_BINARY_DIR}/include/platform)
target_include_directories(platform SYSTEM PUBLIC ${header_links})

file(GLOB PLATFORM_WEB_SOURCES CONFIGURE_DEPENDS platform/web/*.cpp platform/adnet/*.cpp)
add_library(platform_backends OBJECT ${PLATFORM_WEB_SOURCES})
target_link_libraries(platform_backends PUBLIC platform)
slotgame_include_root(platform_backends platform platform/web platform/adnet)

slotgame_game_folders()

# The app layer (the script driver, the checks) and the web main() above it.
file(GLOB APP_SOURCES CONFIGURE_DEPENDS app/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_library(app_core OBJECT ${APP_SOURCES})
target_link_libraries(app_core PUBLIC platform)
slotgame_include_root(app_core app platform/sdl platform/web platform/adnet ${SLOTGAME_FOLDERS})
add_library(web_main OBJECT app/web/WebMain.cpp)
target_link_libraries(web_main PUBLIC platform)
slotgame_include_root(web_main app platform/web platform/adnet)
# The browser test's hooks: the script driver on the live page and the benchmarks' allocation
# counter. Only the test build links them; the shipped page gets the empty stand-in.
add_library(web_test_hooks OBJECT app/web/WebTestHooks.cpp app/web/WebOffscreen.cpp)
target_link_libraries(web_test_hooks PUBLIC platform)
slotgame_include_root(web_test_hooks app bench platform/sdl platform/web platform/adnet)

set(web_objects $<TARGET_OBJECTS:platform> $<TARGET_OBJECTS:platform_backends> $<TARGET_OBJECTS:web_main>)
foreach(folder ${SLOTGAME_FOLDERS})
  list(APPEND web_objects $<TARGET_OBJECTS:${folder}>)
endforeach()
set(web_link_options
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  # The page starts main() itself once it holds the game's lock (callMain).
  -sINVOKE_RUN=0 -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,callMain
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free)

# The shipped game: <build>/site/slotgame.{js,wasm}.
add_executable(slotgame app/web/WebShippedHooks.cpp ${web_objects})
# The browser test's: the same game with the hooks, <build>/test-hooks/slotgame.{js,wasm}; the
# test serves them in place of the shipped pair.
add_executable(slotgame_test ${web_objects} $<TARGET_OBJECTS:app_core> $<TARGET_OBJECTS:web_test_hooks>)
set_target_properties(slotgame_test PROPERTIES OUTPUT_NAME slotgame RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-hooks)
foreach(target slotgame slotgame_test)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE platform)
  # Debian's emscripten finds its JS optimiser's parser (acorn) only here.
  set_target_properties(${target} PROPERTIES CXX_LINKER_LAUNCHER "env;NODE_PATH=/usr/share/nodejs")
  target_link_options(${target} PRIVATE ${web_link_options})
endforeach()
set_target_properties(slotgame PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SLOTGAME_SITE_DIR})

# The pictures are baked by a host tool (tools/art/bake_picture, on SDL_image), so a small host
# build of the desktop project bakes the assets folder, and the site gets a copy of it.
set(host_dir ${CMAKE_BINARY_DIR}/host)
add_custom_target(game_assets
  COMMAND ${CMAKE_COMMAND} -E env --unset=CC --unset=CXX --unset=EMSCRIPTEN
          ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} -B ${host_dir} -G Ninja -DCMAKE_BUILD_TYPE=Release
          -DSLOTGAME_TESTS=OFF -DSLOTGAME_BENCHMARKS=OFF -DSLOTGAME_SOUNDS_MP3=ON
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
          --raw ${host_dir}/art-raw --cwebp ${SLOTGAME_CWEBP} --test-hooks ${CMAKE_BINARY_DIR}/test-hooks
  DEPENDS ${web_page_files}
  COMMENT "Writing the site folder ${SLOTGAME_SITE_DIR}"
  VERBATIM)
add_dependencies(site slotgame slotgame_test game_assets)

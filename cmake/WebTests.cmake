# The browser test. The web version is built once, as part of this build, into <build>/web (its
# own emscripten build tree, reused from one build to the next, with ninja's jobs: all cores
# unless CMAKE_BUILD_PARALLEL_LEVEL says otherwise); the test then plays it in chromium, firefox
# and WebKitGTK (tests/web). Skipped, saying what is missing, when emscripten, a browser or the
# npm packages are not installed (tools/deps.sh test installs them).
find_program(SLOTGAME_EMCMAKE emcmake)
set(web_tree ${CMAKE_BINARY_DIR}/web)
if(SLOTGAME_EMCMAKE)
  add_custom_target(web_build ALL
    COMMAND ${CMAKE_COMMAND} -E env --unset=CC --unset=CXX
            ${SLOTGAME_EMCMAKE} ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} -B ${web_tree} -G Ninja
            -DCMAKE_BUILD_TYPE=Release
    COMMAND ${CMAKE_COMMAND} --build ${web_tree}
    COMMENT "Building the web version (emscripten) for the browser test"
    VERBATIM)
endif()
add_test(NAME web.browser
         COMMAND ${CMAKE_SOURCE_DIR}/tests/web/run.sh ${web_tree} ${CMAKE_BINARY_DIR}/web-artefacts)
set_tests_properties(web.browser PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)

# The browser build's layers, probed as the desktop's are (tests/CMakeLists.txt): nothing in
# platform/ reaches above it, and the shipped game's main() reaches no benchmark code.
if(SLOTGAME_EMCMAKE)
set(WEB_LAYER_PROBES
    "platform_backends|platform/web/WebPage.h|pass" "platform_backends|app/web/WebApp.h|fail"
    "platform|app/Options.h|fail" "web_main|bench/AllocCounter.h|fail" "web_main|app/web/WebApp.h|pass")
slotgame_layer_probes(layers.web ${web_tree}/include ${WEB_LAYER_PROBES})
endif()

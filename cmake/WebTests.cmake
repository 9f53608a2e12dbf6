# The browser test. The web version is built once, as part of this build, into <build>/web (its
# own emscripten build tree, reused from one build to the next, with ninja's jobs: all cores
# unless CMAKE_BUILD_PARALLEL_LEVEL says otherwise); the tests then play it in chromium, firefox
# and WebKitGTK (tests/web), one test each. Skipped, saying what is missing, when emscripten, a
# browser or the npm packages are not installed (tools/deps.sh test installs them).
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
# One test an engine, so that they run side by side (each with its own servers, browser
# profiles and X display); then their figures side by side in one table and one JSON
# (web-artefacts/figures.json).
set(web_artefacts ${CMAKE_BINARY_DIR}/web-artefacts)
set(web_engine_tests)
foreach(engine chromium firefox webkit)
  add_test(NAME web.browser.${engine}
           COMMAND ${CMAKE_SOURCE_DIR}/tests/web/run.sh ${web_tree} ${web_artefacts}/${engine} ${engine})
  set_tests_properties(web.browser.${engine} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 PROCESSORS 2)
  list(APPEND web_engine_tests web.browser.${engine})
endforeach()
find_program(SLOTGAME_NODE node)
if(SLOTGAME_NODE)
  add_test(NAME web.browser.figures COMMAND ${SLOTGAME_NODE} ${CMAKE_SOURCE_DIR}/tests/web/figures.mjs ${web_artefacts})
  set_tests_properties(web.browser.figures PROPERTIES DEPENDS "${web_engine_tests}" SKIP_RETURN_CODE 77)
endif()

# The browser build's layers, probed as the desktop's are (tests/CMakeLists.txt): nothing in
# platform/ reaches above it, and the shipped game's main() reaches no benchmark code.
if(SLOTGAME_EMCMAKE)
set(WEB_LAYER_PROBES
    "platform_backends|platform/web/WebPage.h|pass" "platform_backends|app/web/WebApp.h|fail"
    "platform|app/Options.h|fail" "web_main|bench/AllocCounter.h|fail" "web_main|app/web/WebApp.h|pass")
slotgame_layer_probes(layers.web ${web_tree}/include ${WEB_LAYER_PROBES})
endif()

# The browser test: builds the web version with emscripten into <build>/web and plays it in
# Debian's chromium through playwright-core (tests/web). Skipped, saying what is missing, when
# emscripten, chromium or the npm packages are not installed (tools/deps.sh installs them).
add_test(NAME web.browser
         COMMAND ${CMAKE_SOURCE_DIR}/tests/web/run.sh ${CMAKE_BINARY_DIR}/web)
set_tests_properties(web.browser PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 1500)

# The navigation tests, built for WebAssembly against the web backend and run under Node with the
# web port (tests/web/run_nav_check.sh): both backends pass the same tests. Built only on request:
# `cmake --build build-web/game --target ember_nav_check`.
ember_web_library(GTest::gtest INCLUDES ${EMBER_WEB_PREFIX}/include
  LIBS "${EMBER_WEB_PREFIX}/lib/libgtest_main.a;${EMBER_WEB_PREFIX}/lib/libgtest.a")
file(GLOB EMBER_NAV_TESTS ${CMAKE_SOURCE_DIR}/tests/platform/nav/*_test.cpp)
add_executable(ember_nav_check EXCLUDE_FROM_ALL ${EMBER_NAV_TESTS} ${CMAKE_SOURCE_DIR}/tests/support/temp_folder.cpp)
target_include_directories(ember_nav_check PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(ember_nav_check PRIVATE ember_game GTest::gtest)
target_link_options(ember_nav_check PRIVATE
  -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sNODERAWFS=1
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/nav_bridge.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/nav_check_pre.js")
set_property(TARGET ember_nav_check APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/nav_bridge.js ${CMAKE_SOURCE_DIR}/web/nav_check_pre.js)

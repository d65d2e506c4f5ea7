# The program as a web page: emberclash.html (from web/shell.html), emberclash.js, emberclash.wasm
# and emberclash.data, which holds the content folder and the two fonts at the paths the program
# reads them from. The data folder is kept in the browser's IndexedDB (web/storage.js).
set(EMBER_FONT_DIR /usr/share/fonts/truetype/dejavu)
set_target_properties(emberclash PROPERTIES SUFFIX ".html")
# SHELL: keeps each option beside its value (CMake drops a repeated word otherwise).
target_link_options(emberclash PRIVATE
  -sUSE_SDL=0                 # our own SDL2 build, not emscripten's downloaded port
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=ember_sdl_audio_helpers "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/sdl_audio.js"
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_ember_page_state,_ember_page_point,_ember_page_element_point
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  -sMINIFY_HTML=0             # Debian's emscripten has no HTML minifier
  -sENVIRONMENT=web
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/storage.js"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/content@/content"
  "SHELL:--preload-file ${EMBER_FONT_DIR}/DejaVuSans.ttf@${EMBER_FONT_DIR}/DejaVuSans.ttf"
  "SHELL:--preload-file ${EMBER_FONT_DIR}/DejaVuSans-Bold.ttf@${EMBER_FONT_DIR}/DejaVuSans-Bold.ttf")
set_property(TARGET emberclash APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/storage.js ${CMAKE_SOURCE_DIR}/web/sdl_audio.js ${CONTENT_COPIES})
# The page's own script and its manifest beside it (scripts/web.sh adds the icons, the service
# worker and the compressed copies).
add_custom_command(TARGET emberclash POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/page.js ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest
          ${CMAKE_BINARY_DIR})
set_property(TARGET emberclash APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/page.js ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest)

# The browser's navigation: Recast and Detour's web port, loaded before main (web/nav_bridge.js);
# scripts/web.sh puts the port's files in nav/ beside the page.
target_link_options(emberclash PRIVATE "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/nav_bridge.js")
set_property(TARGET emberclash APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/nav_bridge.js)

include(${CMAKE_CURRENT_LIST_DIR}/nav_check.cmake)

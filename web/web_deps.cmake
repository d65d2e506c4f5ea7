# The libraries of the web build, under the names the desktop build finds them by, so the targets
# above link the same way. EMBER_WEB_PREFIX holds what scripts/web/deps.sh built for WebAssembly;
# EMBER_WEB_HEADERS is a folder of links to the system's header-only libraries (glm, fmt, json,
# CLI11, stb), never the whole of /usr/include, whose native headers would shadow emscripten's.
set(EMBER_WEB_PREFIX "" CACHE PATH "Where scripts/web/deps.sh installed the web libraries")
set(EMBER_WEB_HEADERS "" CACHE PATH "The folder of header-only libraries for the web build")
if(NOT EMBER_WEB_PREFIX OR NOT EMBER_WEB_HEADERS)
  message(FATAL_ERROR "the web build needs -DEMBER_WEB_PREFIX=DIR and -DEMBER_WEB_HEADERS=DIR (scripts/web.sh sets both)")
endif()

# Our code throws and catches; emscripten leaves exceptions off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The coroutines compile through <experimental/coroutine> (src/platform/runtime/coroutine_compat.h),
# which this compiler runs as C++20's but warns about as going away in its next version.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# A routine resuming the one it waited for is a tail call (so a long chain of them needs no stack):
# WebAssembly's tail calls, which every current browser runs.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

function(ember_web_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${ARG_LIBS}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

ember_web_library(glm::glm INCLUDES ${EMBER_WEB_HEADERS})
ember_web_library(fmt::fmt INCLUDES ${EMBER_WEB_HEADERS} DEFINES FMT_HEADER_ONLY)
ember_web_library(nlohmann_json::nlohmann_json INCLUDES ${EMBER_WEB_HEADERS})
ember_web_library(CLI11::CLI11 INCLUDES ${EMBER_WEB_HEADERS})
ember_web_library(PkgConfig::STB INCLUDES ${EMBER_WEB_HEADERS}/stb LIBS ${EMBER_WEB_PREFIX}/lib/libstb.a)
ember_web_library(SQLite::SQLite3 INCLUDES ${EMBER_WEB_PREFIX}/include LIBS ${EMBER_WEB_PREFIX}/lib/libsqlite3.a)
ember_web_library(PkgConfig::BULLET INCLUDES ${EMBER_WEB_PREFIX}/include/bullet
  LIBS "${EMBER_WEB_PREFIX}/lib/libBulletCollision.a;${EMBER_WEB_PREFIX}/lib/libLinearMath.a")
# GL ES 3.0 is WebGL 2 itself: the loader's header becomes a thin one over emscripten's (web/include).
ember_web_library(PkgConfig::EPOXY INCLUDES ${CMAKE_SOURCE_DIR}/web/include)
ember_web_library(SDL2::SDL2 INCLUDES ${EMBER_WEB_PREFIX}/include/SDL2 LIBS ${EMBER_WEB_PREFIX}/lib/libSDL2.a)
ember_web_library(SDL2_mixer::SDL2_mixer INCLUDES ${EMBER_WEB_PREFIX}/include/SDL2
  LIBS "${EMBER_WEB_PREFIX}/lib/libSDL2_mixer.a;${EMBER_WEB_PREFIX}/lib/libSDL2.a")

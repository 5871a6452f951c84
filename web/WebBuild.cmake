# The web build's settings, read by the top-level CMakeLists.txt under emscripten.
# The libraries (SDL2 and friends, SQLite, pugixml, GoogleTest) were built by web/build-libs.sh into
# emscripten's sysroot in the web library cache; EM_CONFIG names that cache (./dev sets it).
# The asset pack comes from a native build: -DSCOOPALO_ASSET_DIR=<native build>/assets.

if(NOT SCOOPALO_ASSET_DIR OR NOT EXISTS "${SCOOPALO_ASSET_DIR}/fonts/arial.ttf")
  message(FATAL_ERROR "web: -DSCOOPALO_ASSET_DIR must name a native build's generated asset folder")
endif()
if(NOT EXISTS "${EMSCRIPTEN_SYSROOT}/lib/libSDL2.a")
  message(FATAL_ERROR "web: no SDL2 in ${EMSCRIPTEN_SYSROOT}: run web/build-libs.sh and export EM_CONFIG")
endif()

# pkg-config reads the cache's libraries only, never the machine's own.
set(ENV{PKG_CONFIG_LIBDIR} "${EMSCRIPTEN_SYSROOT}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# The sysroot's own include folder stays out of the flags (pkg-config's and the imported targets'):
# emcc puts it in its place after libc++'s.
set(ENV{PKG_CONFIG_SYSTEM_INCLUDE_PATH} "${EMSCRIPTEN_SYSROOT}/include")
set(ENV{PKG_CONFIG_SYSTEM_LIBRARY_PATH} "${EMSCRIPTEN_SYSROOT}/lib")
list(APPEND CMAKE_C_IMPLICIT_INCLUDE_DIRECTORIES "${EMSCRIPTEN_SYSROOT}/include")
list(APPEND CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES "${EMSCRIPTEN_SYSROOT}/include")

# No threads, and exceptions are not caught (emscripten's default), so that any static file server
# can serve the page.
add_link_options(-sALLOW_MEMORY_GROWTH=1)
# Built for size: the page's program is its largest download (the suites under node share the flags).
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")

# The test suites run under node with the machine's real files (the asset folder, temporary folders).
set(SCOOPALO_TEST_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1)

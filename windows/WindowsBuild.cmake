# The Windows build's settings, read by the top-level CMakeLists.txt when cross-building with
# cmake/MingwW64.cmake. The libraries were built by windows/build-libs.sh into the Windows library
# cache (SCOOPALO_WINDOWS_LIBS); the asset pack and the icons come from a native build:
# -DSCOOPALO_ASSET_DIR=<native build>/assets -DSCOOPALO_ICON_DIR=<native build>/icons.

if(NOT SCOOPALO_ASSET_DIR OR NOT EXISTS "${SCOOPALO_ASSET_DIR}/fonts/arial.ttf")
  message(FATAL_ERROR "windows: -DSCOOPALO_ASSET_DIR must name a native build's generated asset folder")
endif()
if(NOT SCOOPALO_WINDOWS_LIBS OR NOT EXISTS "${SCOOPALO_WINDOWS_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "windows: no SDL2 in '${SCOOPALO_WINDOWS_LIBS}': run windows/build-libs.sh and pass "
                      "-DSCOOPALO_WINDOWS_LIBS=<its folder>")
endif()

# Everything linked in: the C++ runtime and threads too, so that the program needs only Windows'
# own libraries. msvcrt's access() refuses X_OK; mingw's own does not.
add_link_options(-static -static-libgcc -static-libstdc++)
add_compile_definitions(__USE_MINGW_ACCESS)
# At -O3 GCC 12 warns of overlapping copies inside std::string's inlined code where there are none
# (its bug 105651), more often for mingw's target: the program is built at -O2.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# The desktop program: a window program (no terminal window of its own; it borrows the one it was
# started from), started by SDL's WinMain with its arguments in UTF-8, with its icon, version and
# manifest (UTF-8 code page, DPI awareness, the Windows versions it knows).
function(scoopalo_windows_program target)
  set(icon ${CMAKE_BINARY_DIR}/windows/scoopalo.ico)
  set(pngs "")
  foreach(size 48 64 128)
    list(APPEND pngs ${SCOOPALO_ICON_DIR}/scoopalo-${size}.png)
  endforeach()
  list(APPEND pngs --raw=${SCOOPALO_ICON_DIR}/scoopalo-256.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/windows
    COMMAND icotool -c -o ${icon} ${pngs}
    DEPENDS ${SCOOPALO_ICON_DIR}/scoopalo-256.png ${SCOOPALO_ICON_DIR}/scoopalo-48.png COMMENT "Writing the program's icon" VERBATIM)
  string(REPLACE "." "," SCOOPALO_VERSION_COMMAS "${PROJECT_VERSION}.0")
  configure_file(${CMAKE_SOURCE_DIR}/windows/scoopalo.rc.in ${CMAKE_BINARY_DIR}/windows/scoopalo.rc @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/windows/scoopalo.manifest.in ${CMAKE_BINARY_DIR}/windows/scoopalo.manifest @ONLY)
  set_source_files_properties(${CMAKE_BINARY_DIR}/windows/scoopalo.rc PROPERTIES
    OBJECT_DEPENDS "${icon};${CMAKE_BINARY_DIR}/windows/scoopalo.manifest")
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/windows/scoopalo.rc)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  target_link_libraries(${target} PRIVATE mingw32 ${SCOOPALO_WINDOWS_LIBS}/lib/libSDL2main.a)
  target_link_options(${target} PRIVATE -s)
endfunction()

# The test suites run under wine (CMAKE_CROSSCOMPILING_EMULATOR, which ./dev sets).

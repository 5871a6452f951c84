# Cross-building for 64-bit Windows with Debian's mingw-w64 (GCC, POSIX threads).
# The libraries come from the Windows library cache that windows/build-libs.sh fills; its folder is
# SCOOPALO_WINDOWS_LIBS (a cache variable or the environment's), and nothing of the build machine's
# own libraries is ever found.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

if(NOT SCOOPALO_WINDOWS_LIBS AND DEFINED ENV{SCOOPALO_WINDOWS_LIBS})
  set(SCOOPALO_WINDOWS_LIBS "$ENV{SCOOPALO_WINDOWS_LIBS}")
endif()
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SCOOPALO_WINDOWS_LIBS)
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET} ${SCOOPALO_WINDOWS_LIBS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the cache's files only.
if(SCOOPALO_WINDOWS_LIBS)
  set(ENV{PKG_CONFIG_LIBDIR} "${SCOOPALO_WINDOWS_LIBS}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()

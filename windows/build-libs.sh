#!/bin/sh
# The Windows build's libraries: SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, freetype, HarfBuzz, SQLite,
# pugixml, libpng, zlib, nlohmann-json and GoogleTest, cross-built once as static libraries with
# mingw-w64 from Debian's source packages into a cache outside the checkout.
#
#   windows/build-libs.sh         build when the cache is missing, then print its folder
#   windows/build-libs.sh --key   print the cache folder only (nothing is built)
#
# The cache folder is ~/.cache/scoopalo-windows/<key> (or under $XDG_CACHE_HOME), where the key is
# made of the compiler's version, the source versions of the installed Debian libraries, this script
# and the toolchain file, so a change of any of them builds afresh and nothing else does. It holds:
#   include/ lib/       the libraries, with pkg-config files that link them statically
#   licenses/           the copyright file of every library the program links, and of the compiler's
#                       runtime linked into it
#   versions.txt        what was built, from which source version
#   build-seconds.txt   how long the cold build took
# Two runs at once take turns (a lock beside the caches): the second finds the first one's build.
# Environment: JOBS (parallel jobs, default: the number of cores, at most 8).
set -eu
# Everything but the folder's name goes to standard error, so a caller can take standard output.
exec 3>&1 1>&2

root=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$root/cmake/MingwW64.cmake
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/scoopalo-windows
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
[ "$jobs" -gt 8 ] && jobs=8
triplet=x86_64-w64-mingw32
cc=$triplet-gcc-posix
cxx=$triplet-g++-posix

# Each library: source package, a binary package built from it that the native build installs.
libraries="libsdl2:libsdl2-dev libsdl2-image:libsdl2-image-dev libsdl2-ttf:libsdl2-ttf-dev
libsdl2-mixer:libsdl2-mixer-dev freetype:libfreetype-dev sqlite3:libsqlite3-dev
pugixml:libpugixml-dev zlib:zlib1g-dev libpng1.6:libpng-dev nlohmann-json3:nlohmann-json3-dev
harfbuzz:libharfbuzz-dev googletest:googletest"

source_version() { # binary package -> its source version, as installed
  dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null
}

compiler_version() {
  "$cxx" --version 2>/dev/null | head -n 1
  dpkg-query -W -f='${Version}\n' mingw-w64-x86-64-dev 2>/dev/null || true
}

cache_key() {
  {
    echo "compiler $(compiler_version)"
    for entry in $libraries; do
      echo "${entry%%:*} $(source_version "${entry#*:}")"
    done
    cat "$0" "$toolchain"
  } | sha256sum | cut -c1-16
}

prefix_dir=$cache_root/$(cache_key)
if [ "${1:-}" = "--key" ] || [ -f "$prefix_dir/complete" ]; then
  echo "$prefix_dir" >&3
  exit 0
fi

# One build at a time: a second run waits here, then finds the first one's libraries.
mkdir -p "$cache_root"
exec 4>"$cache_root/build.lock"
if ! flock -n 4; then
  echo "build-libs: another build of the Windows libraries is running; waiting for it"
  flock 4
fi
if [ -f "$prefix_dir/complete" ]; then
  echo "$prefix_dir" >&3
  exit 0
fi

started=$(date +%s)
for entry in $libraries; do
  if [ -z "$(source_version "${entry#*:}")" ]; then
    echo "build-libs: ${entry#*:} is not installed (./dev installs packages.txt first)" >&2
    exit 1
  fi
done
command -v "$cxx" >/dev/null || { echo "build-libs: $cxx is missing (windows/packages.txt)" >&2; exit 1; }

# Source packages need deb-src entries: the web build's script adds ours beside the system's where
# the machine has none for its release, and changes none of the system's lists.
enable_sources() {
  sh "$root/web/build-libs.sh" --sources
}

# The sources and build folders go once the libraries are in; after a failure they stay for a look.
work=$cache_root/work
rm -rf "$work" "$prefix_dir"
mkdir -p "$work/src" "$work/logs" "$prefix_dir/licenses"

# Fetch and unpack each source package at the installed version (or the archive's, when that one is
# gone from it), and note which version was built.
fetch_sources() {
  enable_sources
  cd "$work/src"
  for entry in $libraries; do
    src=${entry%%:*}
    [ "$src" = googletest ] && continue # Debian ships its source in /usr/src/googletest
    fetched=""
    for version in $(source_version "${entry#*:}") $(apt-cache showsrc "$src" | sed -n 's/^Version: //p'); do
      if apt-get source --download-only "$src=$version" >>"$work/logs/fetch-$src.log" 2>&1; then
        fetched=$version
        break
      fi
    done
    if [ -z "$fetched" ]; then
      cat "$work/logs/fetch-$src.log" >&2
      echo "build-libs: cannot fetch the source of $src" >&2
      exit 1
    fi
    echo "$src $fetched" >>"$work/logs/fetched.txt"
    # A file name holds the version without its epoch.
    dpkg-source -x --no-check "${src}_${fetched#*:}.dsc" >>"$work/logs/unpack.log" 2>&1
  done
}

# The folder a source package unpacked into (point releases rename them, so glob).
src_dir() {
  for d in "$work/src/$1"-[0-9]*/; do
    [ -d "$d" ] && { echo "${d%/}"; return 0; }
  done
  echo "build-libs: no unpacked source for $1" >&2
  return 1
}

cmake_lib() { # name source-dir [cmake options...]
  name=$1; dir=$2; shift 2
  cmake -S "$dir" -B "$work/build/$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DSCOOPALO_WINDOWS_LIBS="$prefix_dir" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$prefix_dir" -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$work/build/$name" -j "$jobs"
  cmake --install "$work/build/$name"
}

# A pkg-config file, for the libraries whose own build writes none.
write_pc() { # name description version libs [requires [include subfolder]]
  requires=${5-} cflags='-I${includedir}'
  [ -n "${6-}" ] && cflags="$cflags -I\${includedir}/$6"
  mkdir -p "$prefix_dir/lib/pkgconfig"
  cat >"$prefix_dir/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix_dir
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $1
Description: $2 (cross-built with mingw-w64)
Version: $3
Requires: $requires
Libs: -L\${libdir} $4
Cflags: $cflags
PC
}

# The copyright file Debian keeps for a library's source: it names every licence in it.
keep_license() { # source package, file name
  cp "$(src_dir "$1")/debian/copyright" "$prefix_dir/licenses/$2.txt"
}

build_sdl2() {
  cmake_lib sdl2 "$(src_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  # Linked statically, SDL's own system libraries come with it; the program (not every test) picks
  # SDL's WinMain and the GUI subsystem itself.
  pc=$prefix_dir/lib/pkgconfig/sdl2.pc
  system=$(sh "$prefix_dir/bin/sdl2-config" --static-libs | tr ' ' '\n' | grep -E '^-l' |
    grep -vxE -e '-l(mingw32|SDL2main|SDL2)' | awk '!seen[$0]++' | tr '\n' ' ')
  sed -i -e '/^Libs.private:/d' -e "s|^Libs: .*|Libs: -L\${libdir} -lSDL2 $system|" \
    -e 's| -Dmain=SDL_main||' "$pc"
  keep_license libsdl2 SDL2
}

build_freetype() {
  # With the zlib built here: its own copy would clash with it at link time.
  cmake_lib freetype "$(src_dir freetype)" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix_dir/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix_dir/include" -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON
  # Linked statically, freetype needs zlib on the line after it.
  sed -i -e '/^Requires.private:/d' -e 's|^Requires:.*|Requires: zlib|' "$prefix_dir/lib/pkgconfig/freetype2.pc"
  grep -q '^Requires:' "$prefix_dir/lib/pkgconfig/freetype2.pc" ||
    echo 'Requires: zlib' >>"$prefix_dir/lib/pkgconfig/freetype2.pc"
  keep_license freetype freetype
}

build_pugixml() {
  cmake_lib pugixml "$(src_dir pugixml)" -DPUGIXML_BUILD_TESTS=OFF
  keep_license pugixml pugixml
}

build_nlohmann_json() {
  cmake_lib nlohmann_json "$(src_dir nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
}

# zlib's handful of C files, compiled as they are (its own build also makes a shared library).
build_zlib() {
  out=$work/build/zlib
  mkdir -p "$out" "$prefix_dir/lib" "$prefix_dir/include"
  dir=$(src_dir zlib)
  for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    "$cc" -O2 -DNDEBUG -c "$dir/$file.c" -o "$out/$file.o"
  done
  "$triplet-ar" rcs "$prefix_dir/lib/libz.a" "$out"/*.o
  cp "$dir/zlib.h" "$dir/zconf.h" "$prefix_dir/include/"
  write_pc zlib "zlib" "$(source_version zlib1g-dev)" -lz
  keep_license zlib zlib
}

build_libpng() {
  cmake_lib libpng "$(src_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix_dir" \
    -DZLIB_LIBRARY="$prefix_dir/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix_dir/include"
  for pc in "$prefix_dir"/lib/pkgconfig/libpng*.pc; do
    sed -i -e '/^Requires.private:/d' -e '/^Libs.private:/d' "$pc"
    grep -q '^Requires:' "$pc" && sed -i 's|^Requires:.*|Requires: zlib|' "$pc" || echo 'Requires: zlib' >>"$pc"
  done
  keep_license libpng1.6 libpng
}

build_googletest() {
  cmake_lib googletest /usr/src/googletest -DBUILD_GMOCK=ON
}

# SQLite's amalgamation is generated natively (it needs tclsh), then compiled once for Windows.
build_sqlite() {
  out=$work/build/sqlite
  mkdir -p "$out" "$prefix_dir/lib" "$prefix_dir/include"
  (cd "$out" && "$(src_dir sqlite3)/configure" --disable-tcl && make sqlite3.c)
  "$cc" -O2 -DNDEBUG -DSQLITE_OMIT_LOAD_EXTENSION -c "$out/sqlite3.c" -o "$out/sqlite3.o"
  "$triplet-ar" rcs "$prefix_dir/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$out/sqlite3ext.h" "$prefix_dir/include/"
  write_pc sqlite3 "SQLite" "$(source_version libsqlite3-dev)" "-lsqlite3"
  keep_license sqlite3 SQLite
}

build_sdl2_image() {
  cmake_lib sdl2_image "$(src_dir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_PNG=ON
  write_pc SDL2_image "SDL2_image" "$(source_version libsdl2-image-dev)" -lSDL2_image sdl2 SDL2
  keep_license libsdl2-image SDL2_image
}

# HarfBuzz's one-file build with FreeType, as Debian's SDL2_ttf shapes its text (kerning and all,
# so that labels measure the same as on Linux).
build_harfbuzz() {
  out=$work/build/harfbuzz
  mkdir -p "$out" "$prefix_dir/include/harfbuzz"
  dir=$(src_dir harfbuzz)
  "$cxx" -O2 -DNDEBUG -DHAVE_FREETYPE=1 -fno-exceptions -fno-rtti \
    -I"$prefix_dir/include/freetype2" -c "$dir/src/harfbuzz.cc" -o "$out/harfbuzz.o"
  "$triplet-ar" rcs "$prefix_dir/lib/libharfbuzz.a" "$out/harfbuzz.o"
  cp "$dir"/src/hb.h "$dir"/src/hb-*.h "$prefix_dir/include/harfbuzz/"
  version=$(source_version libharfbuzz-dev)
  version=${version%%+*}
  write_pc harfbuzz "HarfBuzz" "$version" -lharfbuzz freetype2 harfbuzz
  keep_license harfbuzz HarfBuzz
}

build_sdl2_ttf() {
  cmake_lib sdl2_ttf "$(src_dir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=ON
  write_pc SDL2_ttf "SDL2_ttf" "$(source_version libsdl2-ttf-dev)" -lSDL2_ttf "sdl2 freetype2 harfbuzz" SDL2
  keep_license libsdl2-ttf SDL2_ttf
}

build_sdl2_mixer() {
  cmake_lib sdl2_mixer "$(src_dir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
  write_pc SDL2_mixer "SDL2_mixer" "$(source_version libsdl2-mixer-dev)" -lSDL2_mixer sdl2 SDL2
  keep_license libsdl2-mixer SDL2_mixer
}

# The compiler's runtime (libstdc++, libgcc, winpthreads) is linked into the program as well.
keep_runtime_licenses() {
  cp /usr/share/doc/gcc-mingw-w64-base/copyright "$prefix_dir/licenses/gcc-runtime.txt"
  cp /usr/share/doc/mingw-w64-common/copyright "$prefix_dir/licenses/mingw-w64-runtime.txt"
}

# Runs one library's build in the background, its output in its own log.
start() { # name
  ("build_$1" >"$work/logs/$1.log" 2>&1 && touch "$work/logs/$1.ok") &
}

finish() { # names... : wait, then fail loudly with the log of any that failed
  wait
  for name in "$@"; do
    if [ ! -f "$work/logs/$name.ok" ]; then
      tail -n 40 "$work/logs/$name.log" >&2
      echo "build-libs: building $name failed (log above)" >&2
      exit 1
    fi
  done
}

echo "build-libs: building the Windows libraries into $prefix_dir (jobs: $jobs)" >&2
fetch_sources
export PKG_CONFIG_LIBDIR="$prefix_dir/lib/pkgconfig" PKG_CONFIG_PATH=""
keep_runtime_licenses
start zlib
finish zlib
start sdl2
start pugixml
start googletest
start sqlite
start nlohmann_json
start libpng
start freetype
finish sdl2 pugixml googletest sqlite nlohmann_json libpng freetype
start sdl2_image
start sdl2_mixer
start harfbuzz
finish sdl2_image sdl2_mixer harfbuzz
start sdl2_ttf
finish sdl2_ttf

{
  echo "compiler $(compiler_version | head -n 1)"
  cat "$work/logs/fetched.txt"
  echo "googletest $(source_version googletest) (/usr/src/googletest)"
} >"$prefix_dir/versions.txt"
echo $(($(date +%s) - started)) >"$prefix_dir/build-seconds.txt"
touch "$prefix_dir/complete"
rm -rf "$work"
echo "build-libs: done in $(cat "$prefix_dir/build-seconds.txt") s"
echo "$prefix_dir" >&3

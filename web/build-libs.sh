#!/bin/sh
# The web build's libraries: SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, freetype, HarfBuzz, SQLite,
# pugixml, libpng, zlib, libwebp, nlohmann-json and GoogleTest, built once with emcc from Debian's source packages into a cache outside the checkout.
#
#   web/build-libs.sh            build when the cache is missing, then print its folder
#   web/build-libs.sh --key      print the cache folder only (nothing is built)
#   web/build-libs.sh --sources  only make Debian's source packages reachable for apt (see below)
#
# The cache folder is ~/.cache/scoopalo-web/<key> (or under $XDG_CACHE_HOME), where the key is made
# of the emscripten version, the source versions of the installed Debian libraries and this script,
# so a change of any of them builds afresh and nothing else does. It holds:
#   emscripten.config   emscripten's configuration, pointing at the writable cache below (EM_CONFIG)
#   em-cache/           a writable copy of emscripten's prebuilt system libraries; the libraries
#                       built here are installed into its sysroot, where emcc and CMake find them
#   versions.txt        what was built, from which source version
#   build-seconds.txt   how long the cold build took
# Two runs at once (several checkouts share the cache) take turns: the first builds, the next finds
# the cache complete. Each key builds in a work folder of its own beside the cache folder.
# The libraries are built for size (-Oz): the page downloads them inside its program.
# Environment: JOBS (parallel jobs, default: the number of cores, at most 8).
set -eu
# Everything but the folder's name goes to standard error, so a caller can take standard output.
exec 3>&1 1>&2

cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/scoopalo-web
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
[ "$jobs" -gt 8 ] && jobs=8

# Each library: source package, a binary package built from it that the native build installs.
libraries="libsdl2:libsdl2-dev libsdl2-image:libsdl2-image-dev libsdl2-ttf:libsdl2-ttf-dev
libsdl2-mixer:libsdl2-mixer-dev freetype:libfreetype-dev sqlite3:libsqlite3-dev
pugixml:libpugixml-dev zlib:zlib1g-dev libpng1.6:libpng-dev nlohmann-json3:nlohmann-json3-dev
harfbuzz:libharfbuzz-dev libwebp:libwebp-dev googletest:googletest"

source_version() { # binary package -> its source version, as installed
  dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null
}

emscripten_version() {
  cat /usr/share/emscripten/emscripten-version.txt 2>/dev/null || emcc --version | head -n 1
}

cache_key() {
  {
    echo "emscripten $(emscripten_version)"
    for entry in $libraries; do
      echo "${entry%%:*} $(source_version "${entry#*:}")"
    done
    cat "$0"
  } | sha256sum | cut -c1-16
}

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# Source packages need deb-src entries. Where the machine has none for its own release (a fresh
# Debian 12 has only deb entries, one-line in sources.list or deb822 in debian.sources), a list of our
# own beside the system's adds the deb-src twin of each of its release's deb entries; the system's
# lists stay as they are.
own_sources=/etc/apt/sources.list.d/scoopalo-web-sources
enable_sources() {
  apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:' && return 0
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$codename" ] || codename=$(sed -n 's/^VERSION=.*(\(.*\)).*/\1/p' /etc/os-release)
  out=$(mktemp -d)
  sh "$(dirname "$0")/source-entries.sh" "$codename" "$out/list" "$out/sources" \
    /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources
  for form in list sources; do
    if [ -s "$out/$form" ]; then
      echo "build-libs: adding Debian source entries in $own_sources.$form"
      $sudo cp "$out/$form" "$own_sources.$form"
      $sudo chmod 644 "$own_sources.$form"
    fi
  done
  rm -rf "$out"
  $sudo apt-get update
  apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:' || {
    echo "build-libs: apt knows no source package libsdl2, even with the entries in $own_sources.*" >&2
    exit 1
  }
}

if [ "${1:-}" = "--sources" ]; then
  enable_sources
  exit 0
fi

key=$(cache_key)
prefix_dir=$cache_root/$key
if [ "${1:-}" = "--key" ] || [ -f "$prefix_dir/complete" ]; then
  echo "$prefix_dir" >&3
  exit 0
fi

# One build of a key at a time: a run that waited finds the cache the other one completed.
mkdir -p "$cache_root"
exec 4>"$cache_root/$key.lock"
if ! flock -n 4; then
  echo "build-libs: another run is building $prefix_dir; waiting for it" >&2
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
command -v emcc >/dev/null || { echo "build-libs: emcc is missing (web/packages.txt)" >&2; exit 1; }

# The sources and build folders go once the libraries are in; after a failure they stay for a look.
work=$cache_root/work-$key
rm -rf "$work"
mkdir -p "$work/src" "$work/logs"

# Fetch and unpack each source package at the installed version (or the archive's, when that one is
# gone from it), and note which version was built.
fetch_sources() {
  enable_sources
  cd "$work/src"
  for entry in $libraries; do
    src=${entry%%:*}
    [ "$src" = googletest ] && continue # Debian ships its source in /usr/src/googletest
    # The installed version first, then every version the archive lists (one that lives only in
    # the security suite may not download).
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

# Emscripten's prebuilt cache is read-only; a writable copy of it, and a configuration naming it.
prepare_emscripten() {
  mkdir -p "$prefix_dir"
  rm -rf "$prefix_dir/em-cache"
  cp -a /usr/share/emscripten/cache "$prefix_dir/em-cache"
  rm -f "$prefix_dir/em-cache/cache.lock"
  sed -e "s|^FROZEN_CACHE = .*|FROZEN_CACHE = False|" /usr/share/emscripten/.emscripten \
    >"$prefix_dir/emscripten.config"
  printf "\nCACHE = '%s'\n" "$prefix_dir/em-cache" >>"$prefix_dir/emscripten.config"
}

sysroot() { echo "$prefix_dir/em-cache/sysroot"; }

cmake_lib() { # name source-dir [cmake options...]
  name=$1; dir=$2; shift 2
  emcmake cmake -S "$dir" -B "$work/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-Oz -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-Oz -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$(sysroot)" -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$work/build/$name" -j "$jobs"
  cmake --install "$work/build/$name"
}

build_sdl2() {
  # SDL's configure checks take minutes under emcc: their answers are kept beside the cache root,
  # keyed by SDL's and emscripten's versions, so that a rebuild of the libraries skips them.
  checks=$cache_root/checks/sdl2-$(source_version libsdl2-dev)-$(emscripten_version).cmake
  preload=""
  [ -f "$checks" ] && preload="-C $checks"
  # shellcheck disable=SC2086
  cmake_lib sdl2 "$(src_dir libsdl2)" $preload -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
  if [ ! -f "$checks" ]; then
    mkdir -p "$(dirname "$checks")"
    grep -E '^(HAVE_|LIBC_|COMPILER_|HAS_)[A-Za-z0-9_]*:INTERNAL=' "$work/build/sdl2/CMakeCache.txt" |
      sed -E 's/^([^:]*):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/' >"$checks.tmp"
    mv "$checks.tmp" "$checks"
  fi
}

build_freetype() {
  # The game's one font is TrueType: the other font drivers and the PostScript hinters stay out of
  # the page's program (a TrueType face loads, hints and draws as before: its driver, the SFNT
  # tables, glyph names, the auto-hinter and both rasterisers are all kept).
  cat >"$(src_dir freetype)/include/freetype/config/ftmodule.h" <<'EOF'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
EOF
  # With the zlib built here: its own copy would clash with it at link time.
  cmake_lib freetype "$(src_dir freetype)" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$(sysroot)/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$(sysroot)/include" -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON
}

build_pugixml() {
  cmake_lib pugixml "$(src_dir pugixml)" -DPUGIXML_BUILD_TESTS=OFF
}

build_nlohmann_json() {
  cmake_lib nlohmann_json "$(src_dir nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
}

# zlib's handful of C files, compiled as they are (its own build also makes a shared library).
build_zlib() {
  out=$work/build/zlib
  mkdir -p "$out"
  dir=$(src_dir zlib)
  for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    emcc -Oz -DNDEBUG -DHAVE_UNISTD_H -c "$dir/$file.c" -o "$out/$file.o"
  done
  emar rcs "$(sysroot)/lib/libz.a" "$out"/*.o
  cp "$dir/zlib.h" "$dir/zconf.h" "$(sysroot)/include/"
  write_pc zlib "zlib" "$(source_version zlib1g-dev)" -lz
}

build_libpng() {
  cmake_lib libpng "$(src_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$(sysroot)" \
    -DZLIB_LIBRARY="$(sysroot)/lib/libz.a" -DZLIB_INCLUDE_DIR="$(sysroot)/include"
}

# libwebp's decoder and encoder libraries only (the page decodes its pictures with it).
build_libwebp() {
  cmake_lib libwebp "$(src_dir libwebp)" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF \
    -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
    -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF \
    -DWEBP_BUILD_EXTRAS=OFF -DWEBP_USE_THREAD=OFF -DWEBP_ENABLE_SIMD=OFF
}

build_googletest() {
  cmake_lib googletest /usr/src/googletest -Dgtest_disable_pthreads=ON -DBUILD_GMOCK=ON
}

# SQLite's amalgamation is generated natively (it needs tclsh), then compiled once with emcc.
build_sqlite() {
  out=$work/build/sqlite
  mkdir -p "$out"
  (cd "$out" && "$(src_dir sqlite3)/configure" --disable-tcl && make sqlite3.c)
  # Without what the saved progress never uses (JSON functions, shared cache, deprecated calls): the
  # page downloads the library inside its program.
  emcc -Oz -DNDEBUG -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_JSON \
    -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_DEPRECATED -c "$out/sqlite3.c" -o "$out/sqlite3.o"
  emar rcs "$(sysroot)/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$out/sqlite3ext.h" "$(sysroot)/include/"
  write_pc sqlite3 "SQLite" "$(source_version libsqlite3-dev)" "-lsqlite3"
}

# A pkg-config file, for the libraries whose own build writes none for emscripten.
write_pc() { # name description version libs [requires [include subfolder]]
  requires=${5-} cflags='-I${includedir}'
  [ -n "${6-}" ] && cflags="$cflags -I\${includedir}/$6"
  mkdir -p "$(sysroot)/lib/pkgconfig"
  cat >"$(sysroot)/lib/pkgconfig/$1.pc" <<EOF
prefix=$(sysroot)
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $1
Description: $2 (built with emcc)
Version: $3
Requires: $requires
Libs: -L\${libdir} $4
Cflags: $cflags
EOF
}

build_sdl2_image() {
  cmake_lib sdl2_image "$(src_dir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_PNG=ON \
    -Dwebp_LIBRARY="$(sysroot)/lib/libwebp.a" -Dwebp_INCLUDE_PATH="$(sysroot)/include"
  write_pc SDL2_image "SDL2_image" "$(source_version libsdl2-image-dev)" -lSDL2_image "sdl2 libwebp" SDL2
}

# HarfBuzz's one-file build with FreeType, as Debian's SDL2_ttf shapes its text (kerning and all,
# so that labels measure the same as on the desktop).
build_harfbuzz() {
  out=$work/build/harfbuzz
  mkdir -p "$out" "$(sysroot)/include/harfbuzz"
  dir=$(src_dir harfbuzz)
  em++ -Oz -DNDEBUG -DHAVE_FREETYPE=1 -DHB_NO_MT -fno-exceptions -fno-rtti \
    -I"$(sysroot)/include/freetype2" -c "$dir/src/harfbuzz.cc" -o "$out/harfbuzz.o"
  emar rcs "$(sysroot)/lib/libharfbuzz.a" "$out/harfbuzz.o"
  cp "$dir"/src/hb.h "$dir"/src/hb-*.h "$(sysroot)/include/harfbuzz/"
  version=$(source_version libharfbuzz-dev)
  version=${version%%+*}
  write_pc harfbuzz "HarfBuzz" "$version" -lharfbuzz freetype2 harfbuzz
}

build_sdl2_ttf() {
  cmake_lib sdl2_ttf "$(src_dir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=ON
  write_pc SDL2_ttf "SDL2_ttf" "$(source_version libsdl2-ttf-dev)" -lSDL2_ttf "sdl2 freetype2 harfbuzz" SDL2
}

build_sdl2_mixer() {
  cmake_lib sdl2_mixer "$(src_dir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
  write_pc SDL2_mixer "SDL2_mixer" "$(source_version libsdl2-mixer-dev)" -lSDL2_mixer sdl2 SDL2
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

echo "build-libs: building the web libraries into $prefix_dir (jobs: $jobs)" >&2
fetch_sources
prepare_emscripten
export EM_CONFIG="$prefix_dir/emscripten.config"
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
export PKG_CONFIG_LIBDIR="$(sysroot)/lib/pkgconfig"
# Emscripten builds its own system libraries on first use: do it once, before the parallel builds.
echo 'int main(void){return 0;}' >"$work/probe.c"
emcc -O2 "$work/probe.c" -o "$work/probe.js" >"$work/logs/probe.log" 2>&1 || {
  cat "$work/logs/probe.log"
  echo "build-libs: emcc cannot build a test program (log above)"
  exit 1
}
start sdl2
start pugixml
start googletest
start sqlite
start zlib
start nlohmann_json
start libwebp
finish sdl2 pugixml googletest sqlite zlib nlohmann_json libwebp
start libpng
start freetype
start sdl2_image
start sdl2_mixer
finish libpng freetype sdl2_image sdl2_mixer
start harfbuzz
finish harfbuzz
start sdl2_ttf
finish sdl2_ttf

{
  echo "emscripten $(emscripten_version)"
  cat "$work/logs/fetched.txt"
  echo "googletest $(source_version googletest) (/usr/src/googletest)"
} >"$prefix_dir/versions.txt"
echo $(($(date +%s) - started)) >"$prefix_dir/build-seconds.txt"
touch "$prefix_dir/complete"
rm -rf "$work"
echo "build-libs: done in $(cat "$prefix_dir/build-seconds.txt") s"
echo "$prefix_dir" >&3

#!/usr/bin/env bash
# Builds the libraries of the browser edition (SDL2, zlib, libpng, FreeType, HarfBuzz, SQLite) with
# emscripten, from Debian's own source packages, into a sysroot. Emscripten's ports are not
# used: they download from elsewhere. The sysroot is cached, keyed by the compiler, the source
# versions and this script, so a second build reuses it. Prints the sysroot's path (alone on
# standard output; progress goes to standard error).
#   TUMBLOR_WEB_CACHE  where sysroots and sources are kept (default ~/.cache/tumblor-web)
set -euo pipefail
cache=${TUMBLOR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tumblor-web}
jobs=${JOBS:-4}
# emcc runs its tools on node; a node that is not Debian's does not see Debian's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

"$(dirname "$0")/install-deps.sh" web >&2

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

# deb-src entries for Debian's own suites, beside the binary ones already configured.
enable_sources() {
  local list=/etc/apt/sources.list.d/tumblor-deb-src.sources
  [ -f "$list" ] && return 0
  local binary=/etc/apt/sources.list.d/debian.sources
  if [ -f "$binary" ]; then
    sed 's/^Types: deb$/Types: deb-src/' "$binary" | "${sudo_cmd[@]}" tee "$list" >/dev/null
  else
    grep -h '^deb http[^ ]*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/tumblor-deb-src.list >/dev/null
    "${sudo_cmd[@]}" touch "$list"
  fi
  "${sudo_cmd[@]}" apt-get update -qq
}

log() { echo "web sysroot: $*" >&2; }

# Unpacks the newest source of a package that the archive still serves (a security update's
# source may be missing from the mirror; the main suite's is then used) and prints its folder.
unpacked() {
  local version upstream dir
  for version in $(apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -Vru); do
    upstream=${version#*:}
    upstream=${upstream%-*}
    dir=$src/$1-$upstream
    if [ ! -f "$dir/.tumblor-$version" ]; then
      rm -rf "$dir"
      (cd "$src" && apt-get source -qq "$1=$version" >/dev/null 2>&1) || continue
      touch "$dir/.tumblor-$version"
    fi
    echo "$dir $version"
    return 0
  done
  echo "no source package of $1 could be fetched" >&2
  return 1
}

enable_sources
src=$cache/src
mkdir -p "$src"
key="$(emcc --version | head -1) recipe=$(sha1sum <"$0" | cut -c1-12)"
declare -A folder
for p in libsdl2 zlib libpng1.6 freetype sqlite3; do
  dir= version=
  read -r dir version < <(unpacked "$p")
  [ -n "${dir:-}" ] || exit 1
  folder[$p]=$dir
  key+=" $p=$version"
done
# --- HarfBuzz (text shaping): its source joins the key ---
read -r dir version < <(unpacked harfbuzz)
[ -n "${dir:-}" ] || exit 1
folder[harfbuzz]=$dir
key+=" harfbuzz=$version"
# --- end of HarfBuzz ---
sysroot=$cache/sysroot-$(echo "$key" | sha1sum | cut -c1-12)

# Header-only libraries come from the host's Debian packages as they are, with their CMake
# package files (which find the headers relative to themselves).
header_only() {
  mkdir -p "$sysroot/share/cmake"
  cp -r /usr/include/nlohmann /usr/include/CLI "$sysroot/include/"
  cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$sysroot/share/cmake/"
}

if [ -f "$sysroot/.complete" ]; then
  header_only
  echo "$sysroot"
  exit 0
fi
log "building into $sysroot ($key)"
rm -rf "$sysroot"
mkdir -p "$sysroot"/{include,lib}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Built for size: the page downloads every byte.
size_flags="-Oz -DNDEBUG"
cmake_build() { # source folder, then cmake options
  local dir=$1; shift
  local out=$work/$(basename "$dir")
  emcmake cmake -S "$dir" -B "$out" -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_C_FLAGS_MINSIZEREL="$size_flags" \
    -DCMAKE_INSTALL_PREFIX="$sysroot" \
    -DCMAKE_PREFIX_PATH="$sysroot" -DCMAKE_FIND_ROOT_PATH="$sysroot" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$out" -j "$jobs" >/dev/null
  cmake --install "$out" >/dev/null
}

log "zlib"
# Its configure builds in the source folder: a copy, so the cached sources stay clean.
cp -r "${folder[zlib]}" "$work/zlib"
(cd "$work/zlib" && emconfigure ./configure --static --prefix="$sysroot" >/dev/null &&
  emmake make -j "$jobs" CFLAGS="$size_flags" libz.a >/dev/null && emmake make install >/dev/null)

log "libpng"
cmake_build "${folder[libpng1.6]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY="$sysroot/lib/libz.a" -DZLIB_INCLUDE_DIR="$sysroot/include"

log "FreeType"
# Only the modules the game loads: TrueType outlines (sfnt, truetype, its bytecode hinter) and the
# CJK face's CFF outlines (cff with the PostScript helpers it calls) drawn by the smooth renderer;
# the other formats, renderers and the auto-hinter are not registered,
# so their code stays out of the link. Nor compressed, Mac, PostScript-named, bitmap, colour,
# SVG or variable fonts. In a copy, so the cached sources stay clean.
mkdir -p "$work/sources" && cp -r "${folder[freetype]}" "$work/sources/freetype"
cat >"$work/sources/freetype/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
for option in FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_POSTSCRIPT_NAMES \
    FT_CONFIG_OPTION_ADOBE_GLYPH_LIST FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_INCREMENTAL FT_CONFIG_OPTION_SVG \
    TT_CONFIG_OPTION_EMBEDDED_BITMAPS TT_CONFIG_OPTION_COLOR_LAYERS TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF; do
  sed -i "s|^#define $option\$|/* #undef $option */|" "$work/sources/freetype/include/freetype/config/ftoption.h"
done
cmake_build "$work/sources/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

# --- HarfBuzz (text shaping): built after FreeType, whose glyph functions it uses ---
log "HarfBuzz"
# The library's own single translation unit (src/harfbuzz.cc), with FreeType and without
# threads; its feature header is what its meson build would write for that.
hb=${folder[harfbuzz]}/src
mkdir -p "$work/harfbuzz" "$sysroot/include/harfbuzz"
sed -e 's/^#mesondefine HB_HAS_FREETYPE$/#define HB_HAS_FREETYPE 1/' -e 's/^#mesondefine .*$//' \
  "$hb/hb-features.h.in" >"$sysroot/include/harfbuzz/hb-features.h"
em++ -std=c++17 -Oz -fno-exceptions -fno-rtti -fno-threadsafe-statics -DHAVE_FREETYPE=1 -DHB_NO_MT \
  -DHAVE_FT_SET_VAR_BLEND_COORDINATES=1 -DHAVE_FT_GET_VAR_BLEND_COORDINATES=1 -DHAVE_FT_DONE_MM_VAR=1 \
  -DHAVE_FT_GET_TRANSFORM=1 -I"$sysroot/include/harfbuzz" -I"$sysroot/include/freetype2" \
  -c "$hb/harfbuzz.cc" -o "$work/harfbuzz/harfbuzz.o"
emar rcs "$sysroot/lib/libharfbuzz.a" "$work/harfbuzz/harfbuzz.o"
for header in "$hb"/hb.h "$hb"/hb-*.h; do
  case $header in *-private.h | *.hh) continue ;; esac
  cp "$header" "$sysroot/include/harfbuzz/"
done
# --- end of HarfBuzz ---

log "SDL2"
# SDL's own emscripten backend (video, audio, events, touch), without threads, and without what
# the game never asks for: joysticks, haptics, sensors, power, the dummy and disk drivers,
# desktop OpenGL, loadable objects, YUV textures, RLE and the 1- and 8-bit blitters.
cmake_build "${folder[libsdl2]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF \
  -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOADSO=OFF -DSDL_LOCALE=OFF -DSDL_DISKAUDIO=OFF \
  -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF -DSDL_OPENGL=OFF \
  -DCMAKE_C_FLAGS="-DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0 -DSDL_HAVE_BLIT_0=0 -DSDL_HAVE_BLIT_1=0"

log "SQLite"
# The amalgamation is generated from the source tree (needs tclsh), then compiled as one file.
sqlite=${folder[sqlite3]}
mkdir -p "$work/sqlite"
(cd "$work/sqlite" && "$sqlite/configure" >/dev/null && make sqlite3.c sqlite3.h >/dev/null)
# Without what the settings store never calls (the options SQLite names safe for its single file).
emcc $size_flags -c "$work/sqlite/sqlite3.c" -o "$work/sqlite/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL \
  -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_JSON \
  -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_DECLTYPE -DSQLITE_MAX_EXPR_DEPTH=0 \
  -DSQLITE_LIKE_DOESNT_MATCH_BLOBS
emar rcs "$sysroot/lib/libsqlite3.a" "$work/sqlite/sqlite3.o"
cp "$work/sqlite/sqlite3.h" "$sysroot/include/"

header_only

touch "$sysroot/.complete"
# Sysroots of older compilers, sources or recipes are not used again.
find "$cache" -maxdepth 1 -name 'sysroot-*' ! -path "$sysroot" -exec rm -rf {} +
log "done"
echo "$sysroot"

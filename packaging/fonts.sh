#!/bin/sh
# The fonts of an asset tree and the Debian font each was copied from, found by content among the fonts
# Debian installed, so that the package follows whatever font the generator copies.
#   fonts.sh list TREE             one line per font: PATH_IN_TREE DEBIAN_FONT_FILE PACKAGE
#   fonts.sh link TREE STAGED FINAL  replaces each font of the pack installed in STAGED (which will be FINAL
#                                    on the player's machine) by a relative link to its Debian font
set -eu
mode=$1 tree=$2

list() {
  fonts=$(cd "$tree" && find . -type f \( -name '*.ttf' -o -name '*.otf' \) | sed 's|^\./||' | sort)
  [ -n "$fonts" ] || { echo "fonts.sh: no font in $tree" >&2; exit 1; }
  for font in $fonts; do
    size=$(stat -c %s "$tree/$font")
    origin=""
    for candidate in $(find /usr/share/fonts -type f -size "${size}c" 2>/dev/null); do
      if cmp -s "$candidate" "$tree/$font"; then origin=$candidate; break; fi
    done
    [ -n "$origin" ] || { echo "fonts.sh: $font is none of the fonts Debian installed under /usr/share/fonts" >&2; exit 1; }
    package=$(dpkg-query -S "$origin" 2>/dev/null | sed -n '1s/: .*//p')
    [ -n "$package" ] || { echo "fonts.sh: no Debian package owns $origin" >&2; exit 1; }
    echo "$font $origin $package"
  done
}

case "$mode" in
  list) list ;;
  link)
    staged=$3 final=$4
    # listed first, so that a font no Debian package holds stops the install (a pipe would hide it)
    fonts=$(list)
    echo "$fonts" | while read -r font origin package; do
      rm -f "$staged/$font"
      ln -s "$(realpath -m --relative-to="$(dirname "$final/$font")" "$origin")" "$staged/$font"
    done ;;
  *) echo "usage: fonts.sh list TREE | fonts.sh link TREE STAGED FINAL" >&2; exit 2 ;;
esac

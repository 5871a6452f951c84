#!/bin/sh
# `cmake --install` with DESTDIR and another prefix puts every file where a desktop looks, and the copy
# plays from wherever it is moved to, on its own asset pack and never on the build folder's.
#   install_anywhere.sh BUILD_DIR
set -eu
build=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/scoopalo-install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() { echo "FAILED - $*"; failed=1; }

DESTDIR=$tmp/dest cmake --install "$build" --prefix /opt/scoopalo >"$tmp/install.log"
prefix=$tmp/dest/opt/scoopalo
for f in bin/scoopalo share/scoopalo/assets/fonts/arial.ttf share/applications/org.scoopalo.Scoopalo.desktop \
         share/metainfo/org.scoopalo.Scoopalo.metainfo.xml share/man/man6/scoopalo.6.gz \
         share/doc/scoopalo/copyright share/doc/scoopalo/changelog.Debian.gz \
         share/icons/hicolor/48x48/apps/scoopalo.png share/icons/hicolor/64x64/apps/scoopalo.png \
         share/icons/hicolor/128x128/apps/scoopalo.png share/icons/hicolor/256x256/apps/scoopalo.png \
         share/icons/hicolor/512x512/apps/scoopalo.png share/icons/hicolor/scalable/apps/scoopalo.svg; do
  [ -f "$prefix/$f" ] || fail "DESTDIR install has no $f under the prefix"
done
[ -x "$prefix/bin/scoopalo" ] || fail "the installed program is not executable"
# the build folder's own files stay out of the installed pack
leaked=$(cd "$prefix/share/scoopalo/assets" && find . -name 'CMakeFiles' -o -name '*.cmake' -o -name '*.stamp')
[ -z "$leaked" ] || fail "the installed pack holds build files: $leaked"

# Installed under /usr, AppStream's own check of a system tree passes (metainfo with its menu entry).
DESTDIR=$tmp/system cmake --install "$build" --prefix /usr >"$tmp/install-usr.log"
appstreamcli validate-tree --no-net "$tmp/system" >"$tmp/appstream.log" 2>&1 ||
  fail "appstreamcli validate-tree on an install under /usr: $(cat "$tmp/appstream.log")"
rm -rf "$tmp/system"

# Moved elsewhere after installing, the copy still finds its own pack.
mv "$prefix" "$tmp/moved"
if out=$(printf 'frames 2\ndump -\nquit\n' | "$tmp/moved/bin/scoopalo" --headless --data-dir "$tmp/data" --script - 2>"$tmp/err"); then
  echo "$out" | grep -q '"scene":"PrivacyPolicy"' || fail "the moved copy's dump shows no privacy notice: $out"
else
  fail "the moved copy does not run: $(cat "$tmp/err")"
fi

# Without its pack it says where it looked and stops, rather than reading the build folder's tree.
mv "$tmp/moved/share/scoopalo/assets" "$tmp/aside"
: >"$tmp/empty.txt"
status=0
"$tmp/moved/bin/scoopalo" --headless --data-dir "$tmp/data" --script "$tmp/empty.txt" >/dev/null 2>"$tmp/err" || status=$?
[ "$status" -eq 1 ] || fail "without its pack the copy exits with $status, not 1"
grep -q "looked in $tmp/moved/share/scoopalo/assets)" "$tmp/err" ||
  fail "without its pack the copy does not say where it looked: $(cat "$tmp/err")"

[ "$failed" -eq 0 ] && echo "the install under another prefix and DESTDIR plays from wherever it is moved"
exit "$failed"

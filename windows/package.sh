#!/bin/sh
# The Windows downloads: a zip to unpack anywhere and an installer, from a cross build and the
# native build whose asset pack it ships.
#   windows/package.sh CROSS_BUILD NATIVE_BUILD LIBRARY_CACHE OUT
# writes OUT/Scoopalo-<version>-win64.zip and OUT/Scoopalo-<version>-win64-setup.exe; the folder the
# zip holds stays beside them (OUT/Scoopalo-<version>-win64/) for the tests.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
cross=$(cd "$1" && pwd) native=$(cd "$2" && pwd) libs=$3 out=$(mkdir -p "$4" && cd "$4" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$cross/CMakeCache.txt")
[ -n "$version" ] || { echo "package: no project version in $cross/CMakeCache.txt" >&2; exit 1; }
name=Scoopalo-$version-win64
stage=$out/$name
rm -rf "$stage" "$out/$name.zip" "$out/$name-setup.exe"
mkdir -p "$stage/assets" "$stage/licenses"

cp "$cross/host/scoopalo.exe" "$stage/"
# The pack exactly as the manifest lists it (the generator's own build files stay behind).
(cd "$native/assets" && while IFS= read -r file; do
  [ -n "$file" ] || continue
  mkdir -p "$stage/assets/$(dirname "$file")"
  cp "$file" "$stage/assets/$file"
done) <"$root/assets/manifest.txt"
# Scoopalo's own terms and its fonts' licences, then every library linked into the program.
sh "$root/packaging/copyright.sh" "$native/packaging/copyright-own" "$native/assets" assets \
  "$stage/licenses/Scoopalo.txt"
cp "$libs"/licenses/*.txt "$stage/licenses/"
sed "s/@VERSION@/$version/g" "$here/readme.txt" | sed 's/$/\r/' >"$stage/README.txt"

(cd "$out" && find "$name" -print | LC_ALL=C sort | zip -q -X -@ "$name.zip")
echo "package: wrote $out/$name.zip ($(du -h "$out/$name.zip" | cut -f1))"

makensis -V2 -INPUTCHARSET UTF8 "-DVERSION=$version" "-DSTAGE=$stage" "-DOUTFILE=$out/$name-setup.exe" \
  "-DICON=$cross/windows/scoopalo.ico" "$here/installer.nsi"
echo "package: wrote $out/$name-setup.exe ($(du -h "$out/$name-setup.exe" | cut -f1))"

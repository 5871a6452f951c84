#!/bin/sh
# Writes the package's copyright file: Scoopalo's own part, then, for every font of the asset pack, the
# upstream part of the copyright file of the Debian package the font comes from (see fonts.sh).
#   copyright.sh OWN_PART ASSET_TREE INSTALLED_ASSET_DIR OUT
set -eu
own=$1 tree=$2 installed=${3#/} out=$4
here=$(cd "$(dirname "$0")" && pwd)
fonts=$(sh "$here/fonts.sh" list "$tree")
tmp=$out.tmp
{ cat "$own"; echo; } >"$tmp"
echo "$fonts" | while read -r font origin package; do
  source=/usr/share/doc/$package/copyright
  [ -r "$source" ] || { echo "copyright.sh: $source is missing" >&2; exit 1; }
  # The package's upstream paragraph ("Files: *") becomes the paragraph of the font; its stand-alone
  # licence paragraphs follow. Its header and its own packaging paragraphs stay behind.
  awk -v file="$installed/$font" -v package="$package" -v origin="$origin" '
    BEGIN { RS = ""; ORS = "\n\n" }
    /^Format:/ { next }
    /^Files: \*\n/ {
      sub(/^Files: \*\n/, "")
      print "Files: " file "\nComment: " origin " from the Debian package " package ".\n" $0
      found = 1; next }
    /^Files:/ { next }
    /^License:/ { print }
    END { if (!found) exit 3 }
  ' "$source" >>"$tmp" || { echo "copyright.sh: $source has no \"Files: *\" paragraph" >&2; exit 1; }
done
# one blank line between paragraphs, none at the end
awk 'BEGIN { RS = ""; ORS = "" } { if (NR > 1) print "\n\n"; print } END { print "\n" }' "$tmp" >"$out"
rm -f "$tmp"

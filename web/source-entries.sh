#!/bin/sh
# The deb-src twins of a machine's deb entries for its own release, for the ones that have none.
#
#   web/source-entries.sh CODENAME LIST-OUT SOURCES-OUT APT-LIST-FILES...
#
# Reads apt's lists in both forms (one-line `deb [options] URI SUITE COMPONENTS` in *.list files,
# deb822 stanzas in *.sources files), keeps the deb entries whose suite is CODENAME or one of its
# suites (CODENAME-updates, CODENAME-security, CODENAME/updates...), and writes for each (URI, suite)
# that has no deb-src entry yet: one-line entries into LIST-OUT, deb822 stanzas (their other fields,
# Signed-By and all, copied as they are) into SOURCES-OUT. Entries of other releases, of other
# repositories and disabled stanzas are left out. Files that do not exist are skipped; an output
# with nothing to add is written empty. Nothing is read or written but the files named.
set -eu
[ $# -ge 3 ] || { echo "usage: source-entries.sh CODENAME LIST-OUT SOURCES-OUT FILES..." >&2; exit 2; }
codename=$1 list_out=$2 sources_out=$3
shift 3
: >"$list_out"
: >"$sources_out"
files=""
for f in "$@"; do
  [ -f "$f" ] && files="$files
$f"
done
[ -n "$files" ] || exit 0

# Each file twice: the first pass notes every (URI, suite) with a deb-src entry, the second writes.
printf '%s\n' "$files" | sed '/^$/d' | {
  set --
  while IFS= read -r f; do set -- "$@" "$f"; done
  awk -v codename="$codename" -v list_out="$list_out" -v sources_out="$sources_out" '
    function ours(suite) { return suite ~ ("^" codename "([-/][a-z-]+)?$") }
    function key(uri, suite) { sub(/\/+$/, "", uri); return uri " " suite }
    function has(list, word,   n, i, w) {
      n = split(list, w, /[ \t]+/)
      for (i = 1; i <= n; i++) if (w[i] == word) return 1
      return 0
    }
    # A deb822 stanza ends: note its sources (first pass) or write its deb-src twin (second pass).
    function end_stanza(   nu, ns, u, s, i, j, suites, keep) {
      if (nlines == 0) return
      if (tolower(enabled) != "no") {
        nu = split(uris, u, /[ \t]+/)
        ns = split(suitelist, s, /[ \t]+/)
        if (pass == 1 && has(types, "deb-src")) {
          for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) if (u[i] != "" && s[j] != "") src[key(u[i], s[j])] = 1
        }
        if (pass == 2 && has(types, "deb")) {
          keep = ""
          for (j = 1; j <= ns; j++) {
            if (s[j] == "" || !ours(s[j])) continue
            missing = 0
            for (i = 1; i <= nu; i++) if (u[i] != "" && !(key(u[i], s[j]) in src) && !(key(u[i], s[j]) in done)) missing = 1
            if (!missing) continue
            keep = keep (keep == "" ? "" : " ") s[j]
            for (i = 1; i <= nu; i++) if (u[i] != "") done[key(u[i], s[j])] = 1
          }
          if (keep != "") {
            if (stanzas++) print "" >sources_out
            print "Types: deb-src" >sources_out
            for (i = 1; i <= nlines; i++) {
              if (field[i] == "types") continue
              if (field[i] == "suites") { print "Suites: " keep >sources_out; continue }
              print line[i] >sources_out
            }
          }
        }
      }
      nlines = 0; types = ""; uris = ""; suitelist = ""; enabled = ""; current = ""
    }
    FNR == 1 {
      if (prev_file != "") end_stanza()
      if (FILENAME == first_file) pass = 2
      if (first_file == "") { first_file = FILENAME; pass = 1 }
      prev_file = FILENAME
      deb822 = FILENAME ~ /\.sources$/
    }
    deb822 {
      if ($0 ~ /^[ \t]*#/) next
      if ($0 ~ /^[ \t]*$/) { end_stanza(); next }
      if ($0 ~ /^[ \t]/) { nlines++; line[nlines] = $0; field[nlines] = current; next }
      name = tolower($0); sub(/:.*/, "", name)
      value = $0; sub(/^[^:]*:[ \t]*/, "", value); sub(/[ \t]+$/, "", value)
      current = name
      nlines++; line[nlines] = $0; field[nlines] = name
      if (name == "types") types = value
      else if (name == "uris") uris = value
      else if (name == "suites") suitelist = value
      else if (name == "enabled") enabled = value
      next
    }
    {
      text = $0
      sub(/#.*/, "", text); sub(/[ \t]+$/, "", text)
      if (text !~ /^[ \t]*deb(-src)?[ \t]/) next
      type = text; sub(/^[ \t]*/, "", type); sub(/[ \t].*/, "", type)
      rest = text; sub(/^[ \t]*deb(-src)?[ \t]+/, "", rest)
      options = ""
      if (rest ~ /^\[/) { options = rest; sub(/\].*/, "]", options); sub(/^[^\]]*\][ \t]*/, "", rest) }
      n = split(rest, w, /[ \t]+/)
      if (n < 2) next
      if (pass == 1 && type == "deb-src") src[key(w[1], w[2])] = 1
      if (pass == 2 && type == "deb" && ours(w[2]) && !(key(w[1], w[2]) in src) && !(key(w[1], w[2]) in done)) {
        done[key(w[1], w[2])] = 1
        print "deb-src " (options == "" ? "" : options " ") rest >list_out
      }
    }
    END { end_stanza() }
  ' "$@" "$@"
}

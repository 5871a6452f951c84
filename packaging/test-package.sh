#!/bin/sh
# Tries the Debian package the way a player gets it: in a fresh Debian 12 root (made once with
# debootstrap and kept under ~/.cache/scoopalo-package, each run on a throw-away overlay of it), installs
# the .deb with apt-get, plays from PATH into level 1 as an ordinary user, checks that the menu entry,
# the icon, the AppStream data and the manual page are where the desktop looks, and removes it again.
#   test-package.sh scoopalo_VERSION_ARCH.deb
set -eu
[ $# -eq 1 ] && [ -f "$1" ] || { echo "usage: test-package.sh scoopalo_VERSION_ARCH.deb" >&2; exit 2; }
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 ||
    { echo "package test: the Debian 12 root needs root (chroot, mounts): run as root or install sudo" >&2; exit 1; }
  exec sudo -E sh "$0" "$@"
fi
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
cache=${SCOOPALO_PACKAGE_CACHE:-${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/scoopalo-package}
mirror=http://deb.debian.org/debian
base=$cache/bookworm       # the pristine root
archives=$cache/archives   # the packages apt downloaded, kept for the next run
started=$(date +%s)
passed=0 failed=0

say() { echo "package test: $*"; }
pass() { passed=$((passed + 1)); echo "ok - $*"; }
fail() { failed=$((failed + 1)); echo "FAILED - $*"; }
check() { # check DESCRIPTION COMMAND...
  what=$1; shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}

# The pristine root: a minimal Debian 12 with the release, its updates and security lists.
mkdir -p "$cache" "$archives/partial"
# Runs share the cache: the root is made or refreshed by one run alone (an exclusive lock on fd 8),
# and stays unchanged while any run's overlay lies on it (a shared lock until this run ends); fd 9
# takes turns at apt's archive of downloaded packages.
exec 8>"$cache/root.lock" 9>"$cache/archives.lock"
flock -x 8
if [ ! -f "$base/.complete" ]; then
  say "making a fresh Debian 12 root in $base (once)"
  rm -rf "$base.new"
  debootstrap --variant=minbase bookworm "$base.new" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
    { tail -20 "$cache/debootstrap.log"; exit 1; }
  cat >"$base.new/etc/apt/sources.list" <<LIST
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
LIST
  rm -f "$base.new/var/cache/apt/archives/"*.deb
  touch "$base.new/.complete"
  mv "$base.new" "$base"
fi
# The package lists are refreshed in the pristine root once a day.
if [ -z "$(find "$base/.lists-updated" -mmin -1440 2>/dev/null)" ]; then
  say "refreshing the root's package lists"
  cp /etc/resolv.conf "$base/etc/resolv.conf"
  chroot "$base" apt-get -q update >"$cache/update.log" 2>&1 || { tail -20 "$cache/update.log"; exit 1; }
  touch "$base/.lists-updated"
fi
flock -s 8

# This run's root: an overlay over the pristine one, thrown away at the end.
work=$(mktemp -d "${TMPDIR:-/tmp}/scoopalo-package.XXXXXX")
root=$work/root
mkdir -p "$work/upper" "$work/scratch" "$root"
cleanup() {
  for m in "$root/var/cache/apt/archives" "$root/proc" "$root"; do
    mountpoint -q "$m" 2>/dev/null && umount "$m"
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
mount -t overlay overlay -o "lowerdir=$base,upperdir=$work/upper,workdir=$work/scratch" "$root"
mount -t proc proc "$root/proc"
mount --bind "$archives" "$root/var/cache/apt/archives"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
cp "$here/first-level.txt" "$root/tmp/first-level.txt"
path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
as_root() { chroot "$root" env -i PATH=$path HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }
# The player's commands run in a login shell, so PATH is the one Debian gives a user (with /usr/games).
as_player() {
  chroot --userspec=player:player "$root" env -i HOME=/home/player LANG=C.UTF-8 SDL_AUDIODRIVER=dummy \
    sh -lc "cd /home/player && $1"
}

# Installing: apt-get resolves every dependency the package declares.
name=$(basename "$deb")
flock -x 9
install_deb() { as_root sh -c "cd /tmp && apt-get install -y -q --no-install-recommends ./$name" >"$work/install.log" 2>&1; }
# lists a day old may name versions the mirror has replaced since: refreshed, the install is tried again
if install_deb || { as_root apt-get -q update >"$work/update.log" 2>&1 && install_deb; }; then
  pass "apt-get install ./$name resolves its dependencies and installs"
else
  tail -30 "$work/install.log"
  fail "apt-get install ./$name"
  echo "package: $passed passed, $failed failed"
  exit 1
fi
flock -u 9
check "the package is installed" sh -c "chroot '$root' dpkg-query -W -f='\${Status}' scoopalo | grep -qx 'install ok installed'"

# Playing from PATH as an ordinary user, with the saves in the user's own data folder.
as_root useradd --create-home --shell /bin/sh player
program=$(as_player 'command -v scoopalo' || true)
check "scoopalo is on the player's PATH, installed as a game (${program:-not found})" test "$program" = /usr/games/scoopalo
help_lists_options() { as_player 'scoopalo --help' | grep -q -- '--headless'; }
check "scoopalo --help lists the options" help_lists_options
if as_player "scoopalo --headless --no-ads --seed 1 --script /tmp/first-level.txt" >"$work/run.log" 2>&1; then
  pass "scoopalo --headless --script plays into level 1 (exit status 0)"
else
  cat "$work/run.log"
  fail "scoopalo --headless --script (exit status not 0)"
fi
home=$root/home/player
check "the dump shows the play scene of level 1" \
  sh -c "grep -q '\"scene\":\"PlayingScene\"' '$home/level-1.json' && grep -q '\"transition\":false' '$home/level-1.json' &&
         grep -q '\"levelInfo\":{\"levelNum\":1,' '$home/level-1.json'"
png_is_960_by_640() { # the PNG signature, then the IHDR width and height
  [ "$(od -An -tx1 -N8 "$1" | tr -d ' \n')" = 89504e470d0a1a0a ] &&
    [ "$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')" = 000003c000000280 ]
}
for shot in main-menu level-1; do
  check "shot wrote $shot.png, a 960 x 640 PNG picture" png_is_960_by_640 "$home/$shot.png"
done
check "the saves are in ~/.local/share/Scoopalo/Scoopalo/scoopalo.db" test -s "$home/.local/share/Scoopalo/Scoopalo/scoopalo.db"

# Where the desktop looks: applications, hicolor icons, AppStream and the manual under /usr/share.
entry=$root/usr/share/applications/org.scoopalo.Scoopalo.desktop
check "the desktop entry is in /usr/share/applications" test -f "$entry"
exec_line=$(sed -n 's/^Exec=//p' "$entry" 2>/dev/null | head -1)
icon=$(sed -n 's/^Icon=//p' "$entry" 2>/dev/null | head -1)
exec_program=$(as_player "command -v ${exec_line%% *}" || true)
check "its Exec= command ($exec_line) starts the installed program" test -n "$exec_line" -a "$exec_program" = "$program"
for size in 48 64 128 192 256 512; do
  check "icon '$icon' at ${size}x${size} is a ${size}-pixel PNG" sh -c "
    f='$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png'
    [ \"\$(od -An -tu1 -j16 -N8 \"\$f\" | awk '{ print \$3 * 256 + \$4, \$7 * 256 + \$8 }')\" = '$size $size' ]"
done
check "icon '$icon' is scalable too" grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg"
check "the AppStream data is in /usr/share/metainfo" grep -q '<id>org.scoopalo.Scoopalo</id>' "$root/usr/share/metainfo/org.scoopalo.Scoopalo.metainfo.xml"
check "the manual page is scoopalo(6)" test -s "$root/usr/share/man/man6/scoopalo.6.gz"
check "the copyright file is in /usr/share/doc/scoopalo" grep -q '^Files: ' "$root/usr/share/doc/scoopalo/copyright"

# Removing: nothing of the package stays behind, and dpkg is content.
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|' | grep -v '/$' >"$work/files"
flock -x 9
if as_root apt-get purge -y -q scoopalo >"$work/remove.log" 2>&1; then
  pass "apt-get purge scoopalo"
else
  tail -20 "$work/remove.log"
  fail "apt-get purge scoopalo"
fi
flock -u 9
left=$(while read -r f; do if [ -e "$root$f" ] || [ -L "$root$f" ]; then echo "$f"; fi; done <"$work/files")
check "no file of the package is left (${left:-none})" test -z "$left"
check "no folder of its own is left" sh -c "[ ! -e '$root/usr/share/scoopalo' ] && [ ! -e '$root/usr/share/doc/scoopalo' ]"
check "dpkg knows the package no more" sh -c "! chroot '$root' dpkg-query -W -f='\${Status}' scoopalo 2>/dev/null | grep -q installed"
check "dpkg --audit finds nothing" sh -c "[ -z \"\$(chroot '$root' dpkg --audit)\" ]"

say "took $(($(date +%s) - started)) s"
echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

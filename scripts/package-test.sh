#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian and the installed program with
# hardening-check, installs it with apt as a player would, starts the installed game
# on the offscreen platform, removes it again and checks that nothing of it is left. It installs into /usr, so it runs as root or through sudo; it refuses
# to run over a copy of the game that is installed already.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
# apt's own lock, waited for: another apt or an unattended upgrade may hold it a while.
apt_get() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"; }
installed() { dpkg-query -W -f='${Status}' zarngame 2>/dev/null | grep -q 'install ok installed'; }
if installed; then
    echo "zarngame is installed on this machine already; remove it first (apt-get remove zarngame)" >&2
    exit 1
fi

echo "== build"
# The games layout on top of whatever the build folder was configured with: it changes
# where the program is installed, not how it is built.
if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARN_GAMES_LAYOUT=ON >/dev/null
else
    cmake -S . -B build -DZARN_GAMES_LAYOUT=ON >/dev/null
fi
cmake --build build -j "$(nproc)"
if [ ! -f build/CPackConfig.cmake ]; then
    echo "the build has no program to package (no zarngame target)" >&2
    exit 1
fi

echo "== package"
rm -f build/zarngame_*.deb
(cd build && cpack -G DEB >/dev/null)
debs=(build/zarngame_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "cpack made no single zarngame_*.deb: ${debs[*]}" >&2
    exit 1
fi
deb=$top/${debs[0]}
dpkg-deb --field "$deb" Package Version Section Depends Recommends
depends=$(dpkg-deb --field "$deb" Depends)
for wanted in libqt6widgets6 libsdl2-mixer "timgm6mb-soundfont | fluid-soundfont-gm" \
    "fonts-ipafont-gothic | fonts-noto-cjk"; do
    [[ $depends == *"$wanted"* ]] || {
        echo "the package does not depend on $wanted" >&2
        exit 1
    }
done

echo "== lintian"
# Clean of errors and warnings; what it only notes is shown.
linted=0
lintian --fail-on error,warning --display-level '>=pedantic' "$deb" >build/lintian.txt 2>&1 || linted=$?
grep -v '^running with root privileges' build/lintian.txt || true
if [ "$linted" -ne 0 ]; then
    echo "lintian finds errors or warnings in $deb (exit code $linted)" >&2
    exit 1
fi

work=$(mktemp -d)
cleanup() {
    if installed; then apt_get remove -y -qq zarngame >/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

echo "== install with apt"
if ! apt_get install -y "$deb" >"$work/apt.log" 2>&1; then
    cat "$work/apt.log" >&2
    echo "apt could not install $deb" >&2
    exit 1
fi
dpkg-query -L zarngame >"$work/files"
[ -x /usr/games/zarngame ] || { echo "/usr/games/zarngame is missing" >&2; exit 1; }
[ ! -e /usr/bin/zarngame ] || { echo "/usr/bin/zarngame is there beside /usr/games/zarngame" >&2; exit 1; }
[ -f /usr/lib/zarngame/zarngame-sound.so ] || { echo "/usr/lib/zarngame/zarngame-sound.so is missing" >&2; exit 1; }
bash packaging/check_hardening.sh /usr/games/zarngame build /usr/lib/zarngame/zarngame-sound.so
for file in res/data/*; do
    cmp -s "$file" "/usr/share/zarngame/$(basename "$file")" || {
        echo "/usr/share/zarngame/$(basename "$file") is missing or differs from $file" >&2
        exit 1
    }
done
for file in /usr/share/zarngame/*; do
    [ -e "res/data/$(basename "$file")" ] || { echo "/usr/share/zarngame/$(basename "$file") does not belong there" >&2; exit 1; }
done
for doc in copyright changelog.gz; do
    [ -f "/usr/share/doc/zarngame/$doc" ] || { echo "/usr/share/doc/zarngame/$doc is missing" >&2; exit 1; }
done
# From the package, as a minimal system may leave manual pages out of an install.
for section in OPTIONS KEYS FILES ENVIRONMENT; do
    dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/man/man6/zarngame.6.gz | gzip -dc |
        grep -qx "\.SH $section" || { echo "the manual page has no $section section" >&2; exit 1; }
done
(cd / && env -u DISPLAY /usr/games/zarngame --version) | grep -qx "zarngame (ZarnGame for Linux) $(dpkg-deb --field "$deb" Version)" ||
    { echo "zarngame --version does not print the package's version" >&2; exit 1; }
desktop-file-validate /usr/share/applications/org.brenfold.ZarnGame.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.brenfold.ZarnGame.metainfo.xml

echo "== start the installed game"
if ! (cd / && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
    XDG_CONFIG_HOME="$work/config" ZARNGAME_SNAPSHOT="$work/shot.png" \
    timeout --kill-after=5 60 /usr/games/zarngame) >"$work/run.log" 2>&1; then
    cat "$work/run.log" >&2
    echo "the installed game did not start and end cleanly" >&2
    exit 1
fi
[ -s "$work/config/zarngame/settings.reg" ] || { echo "the game wrote no settings file" >&2; exit 1; }
bash packaging/check_start_tile.sh "$work/shot.png" res/data/ZARN.BMP

echo "== remove"
apt_get remove -y -qq zarngame >/dev/null
if installed; then echo "zarngame is still installed" >&2; exit 1; fi
left=0
while read -r path; do
    if [ -f "$path" ] || [ -L "$path" ]; then
        echo "left behind: $path" >&2
        left=1
    fi
done <"$work/files"
[ ! -e /usr/share/zarngame ] || { echo "left behind: /usr/share/zarngame" >&2; left=1; }
[ "$left" -eq 0 ] || exit 1
echo "package test passed: $(basename "$deb")"

#!/usr/bin/env bash
# Builds the Debian source package in debian/ with dpkg-buildpackage, in a copy of the
# tree as a packager's machine would have it, checks the result with lintian and the
# installed program with hardening-check, installs the .deb with apt as a player would,
# starts the installed game on the offscreen platform, removes it again and checks that
# nothing of it is left, and that debian/rules clean leaves the copy as it was. It
# installs into /usr, so it runs as root or through sudo; it refuses to run over a copy
# of the game that is installed already. DEB_BUILD_OPTIONS is passed on (nocheck, say).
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

# step <name>: starts the next step; the time each took is printed at the end.
timings=()
step() {
    [ -z "${step_name:-}" ] || timings+=("$step_name $((SECONDS - step_start)) s")
    step_name=$1
    step_start=$SECONDS
    [ -z "$1" ] || echo "== $1"
}

work=$(mktemp -d)
cleanup() {
    if installed; then apt_get remove -y -qq zarngame >/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
# With a compiler cache in use (scripts/test.sh sets one), the package build shares it:
# its objects are the same from one run to the next, though each run builds in a new
# folder, which Debian's flags map away.
if [ -n "${CCACHE_DIR:-}" ] && command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
    export CCACHE_BASEDIR=$work CCACHE_NOHASHDIR=true
fi

step "build"
# dpkg-buildpackage builds in the tree and leaves its results beside it: a copy of what
# git would hold keeps both away from the tree and its build folders.
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
src=$work/zarngame-$version
mkdir "$src"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # A file deleted but not yet committed is listed too, and left out.
    git ls-files -z --cached --others --exclude-standard |
        tar --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -xf - -C "$src"
else
    tar --exclude='./build*' --exclude='./obj-*' --exclude=./.cache -cf - . | tar -xf - -C "$src"
fi
(cd "$src" && find . -path ./.git -prune -o -print | sort) >"$work/tree.before"
# scripts/packages.txt brings every Build-Depends; a machine without one gets it as a
# packager would.
if ! (cd "$src" && dpkg-checkbuilddeps); then
    apt_get build-dep -y -qq --no-install-recommends "$src" >"$work/build-dep.log" 2>&1 ||
        { cat "$work/build-dep.log" >&2; exit 1; }
fi
if ! (cd "$src" && dpkg-buildpackage -us -uc -j"$(nproc)") >"$work/build.log" 2>&1; then
    tail -n 60 "$work/build.log" >&2
    echo "dpkg-buildpackage failed" >&2
    exit 1
fi
# The package build's own tests (none under DEB_BUILD_OPTIONS=nocheck).
grep -E '^[0-9]+% tests passed' "$work/build.log" || echo "the package build ran no tests"
deb=$work/zarngame_${version}_$arch.deb
changes=$work/zarngame_${version}_$arch.changes
[ -f "$deb" ] && [ -f "$changes" ] || { echo "dpkg-buildpackage made no $deb and $changes" >&2; exit 1; }
dpkg-deb --field "$deb" Package Version Section Depends Recommends
depends=$(dpkg-deb --field "$deb" Depends)
for wanted in libqt6widgets6 libsdl2-mixer "timgm6mb-soundfont | fluid-soundfont-gm" \
    "fonts-ipafont-gothic | fonts-noto-cjk"; do
    [[ $depends == *"$wanted"* ]] || {
        echo "the package does not depend on $wanted" >&2
        exit 1
    }
done
# The sound module is private: nothing may run ldconfig for it.
if dpkg-deb --ctrl-tarfile "$deb" | tar -tf - | grep -qE '(postinst|postrm|triggers)$'; then
    echo "the package has maintainer scripts or triggers: $(dpkg-deb --ctrl-tarfile "$deb" | tar -tf - | tr '\n' ' ')" >&2
    exit 1
fi

step "lintian"
# Clean of errors and warnings; what it only notes is shown.
linted=0
lintian --fail-on error,warning --display-level '>=pedantic' "$changes" >"$work/lintian.txt" 2>&1 || linted=$?
grep -v '^running with root privileges' "$work/lintian.txt" || true
if [ "$linted" -ne 0 ]; then
    echo "lintian finds errors or warnings in $changes (exit code $linted)" >&2
    exit 1
fi

step "install with apt"
if ! apt_get install -y "$deb" >"$work/apt.log" 2>&1; then
    cat "$work/apt.log" >&2
    echo "apt could not install $deb" >&2
    exit 1
fi
dpkg-query -L zarngame >"$work/files"
[ -x /usr/games/zarngame ] || { echo "/usr/games/zarngame is missing" >&2; exit 1; }
[ ! -e /usr/bin/zarngame ] || { echo "/usr/bin/zarngame is there beside /usr/games/zarngame" >&2; exit 1; }
[ -f /usr/lib/zarngame/zarngame-sound.so ] || { echo "/usr/lib/zarngame/zarngame-sound.so is missing" >&2; exit 1; }
bash packaging/check_hardening.sh /usr/games/zarngame "$src/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)" \
    /usr/lib/zarngame/zarngame-sound.so
for file in res/data/*; do
    cmp -s "$file" "/usr/share/zarngame/$(basename "$file")" || {
        echo "/usr/share/zarngame/$(basename "$file") is missing or differs from $file" >&2
        exit 1
    }
done
for file in /usr/share/zarngame/*; do
    [ -e "res/data/$(basename "$file")" ] || { echo "/usr/share/zarngame/$(basename "$file") does not belong there" >&2; exit 1; }
done
for doc in copyright changelog.gz README.md.gz; do
    [ -f "/usr/share/doc/zarngame/$doc" ] || { echo "/usr/share/doc/zarngame/$doc is missing" >&2; exit 1; }
done
# Text over 4 kB is compressed; a picture is not text.
find /usr/share/doc/zarngame -type f -size +4k ! -name '*.gz' ! -name '*.png' | grep . >&2 &&
    { echo "uncompressed documentation over 4 kB" >&2; exit 1; }
bash packaging/check_doc_links.sh /usr/share/doc/zarngame
# From the package, as a minimal system may leave manual pages out of an install.
for section in OPTIONS KEYS FILES ENVIRONMENT; do
    dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/man/man6/zarngame.6.gz | gzip -dc |
        grep -qx "\.SH $section" || { echo "the manual page has no $section section" >&2; exit 1; }
done
(cd / && env -u DISPLAY /usr/games/zarngame --version) | grep -qx "zarngame (ZarnGame for Linux) $(dpkg-deb --field "$deb" Version)" ||
    { echo "zarngame --version does not print the package's version" >&2; exit 1; }
desktop-file-validate /usr/share/applications/org.brenfold.ZarnGame.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.brenfold.ZarnGame.metainfo.xml

step "start the installed game"
if ! (cd / && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
    XDG_CONFIG_HOME="$work/config" ZARNGAME_SNAPSHOT="$work/shot.png" \
    timeout --kill-after=5 60 /usr/games/zarngame) >"$work/run.log" 2>&1; then
    cat "$work/run.log" >&2
    echo "the installed game did not start and end cleanly" >&2
    exit 1
fi
[ -s "$work/config/zarngame/settings.reg" ] || { echo "the game wrote no settings file" >&2; exit 1; }
bash packaging/check_start_tile.sh "$work/shot.png" res/data/ZARN.BMP

step "remove"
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

step "clean"
# What a packager's tree is after dpkg-buildpackage and debian/rules clean.
(cd "$src" && debian/rules clean) >"$work/clean.log" 2>&1 || { cat "$work/clean.log" >&2; exit 1; }
(cd "$src" && find . -path ./.git -prune -o -print | sort) >"$work/tree.after"
if ! diff "$work/tree.before" "$work/tree.after" >&2; then
    echo "debian/rules clean leaves the tree otherwise than it was" >&2
    exit 1
fi
step ""
joined=$(printf '%s, ' "${timings[@]}")
echo "package test passed: $(basename "$deb") (${joined%, })"

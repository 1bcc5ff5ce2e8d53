#!/usr/bin/env bash
# install_test.sh <build folder> <source folder> [<program folder: bin or games>]
#
# Installs the build into a temporary prefix and checks what a desktop and a player get:
# every file in its place, the desktop entry and the metainfo valid and pointing at the
# installed program and icon, and the installed program starting from another
# directory, finding its patterns and its sound module beside itself and showing the
# start tile. The prefix is then moved and its pattern swapped, to show the program
# reads the data and loads the module of the prefix it was started from, wherever that
# is, and nothing of the build tree.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
bindir=${3:-bin}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
id=org.brenfold.ZarnGame
# Under the build folder, not /tmp: the game takes its module and data only from folders
# that nobody but the player and root can change, which /tmp is not.
tmp=$(mktemp -d "$build/install-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

echo "== install into a temporary prefix"
cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" || {
    cat "$tmp/install.log" >&2
    exit 1
}
prefix=$tmp/prefix

echo "== every file in its place"
[ -x "$prefix/$bindir/zarngame" ] || fail "$bindir/zarngame is missing or not executable"
[ -f "$prefix/lib/zarngame/zarngame-sound.so" ] || fail "lib/zarngame/zarngame-sound.so is missing"
for other in bin games; do
    [ "$other" = "$bindir" ] || [ ! -e "$prefix/$other" ] || fail "$other/ is there beside $bindir/"
done
shipped=0
for file in "$source"/res/data/*; do
    name=$(basename "$file")
    shipped=$((shipped + 1))
    cmp -s "$file" "$prefix/share/zarngame/$name" || fail "share/zarngame/$name is missing or differs from res/data"
done
[ "$shipped" -gt 0 ] || fail "res/data holds no files"
# The pattern dialog opens in this folder: nothing may lie there that res/data lacks.
for file in "$prefix"/share/zarngame/*; do
    [ -e "$source/res/data/$(basename "$file")" ] || fail "share/zarngame/$(basename "$file") does not belong there"
done
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -f "$desktop" ] || fail "share/applications/$id.desktop is missing"
[ -f "$metainfo" ] || fail "share/metainfo/$id.metainfo.xml is missing"
for size in 16 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
    if [ ! -f "$icon" ]; then
        fail "the ${size}x$size icon is missing"
    elif [ "$(identify -format '%wx%h' "$icon")" != "${size}x$size" ]; then
        fail "the ${size}x$size icon is $(identify -format '%wx%h' "$icon")"
    fi
done
for doc in share/man/man6/zarngame.6.gz share/doc/zarngame/changelog.gz; do
    gzip -t "$prefix/$doc" 2>/dev/null || fail "$doc is missing or no gzip file"
done
bash "$here/check_doc_links.sh" "$prefix/share/doc/zarngame" || fail "the installed README has broken links"
copyright=$prefix/share/doc/zarngame/copyright
holder=$(sed -n 's/^Copyright (c) //p' "$source/LICENSE")
[ "$(sed -n 1p "$copyright" 2>/dev/null)" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] &&
    grep -qxF "Copyright: $holder" "$copyright" &&
    grep -qxF " Permission is hereby granted, free of charge, to any person obtaining a copy" "$copyright" ||
    fail "share/doc/zarngame/copyright does not carry LICENSE in Debian's format"

echo "== validators"
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses $metainfo"
# What the validators cannot know: that the names point at what was installed.
entry() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
exec_name=$(entry Exec | cut -d' ' -f1)
[ -x "$prefix/$bindir/$exec_name" ] || fail "Exec names '$exec_name', which is not in $bindir/"
[ "$(entry Icon)" = "$id" ] || fail "Icon is '$(entry Icon)', not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
grep -q "<binary>$exec_name</binary>" "$metainfo" || fail "the metainfo does not provide $exec_name"
[ "$(sed -n 1p "$source/LICENSE")" = "MIT License" ] && grep -q "<project_license>MIT</project_license>" "$metainfo" ||
    fail "the metainfo's license is not LICENSE's"

# start <prefix> <name>: runs the installed program from / until its first frame is
# painted; the picture of its window lands in $tmp/<name>.png.
start() {
    local config=$tmp/config-$2
    rm -rf "$config"
    if ! (cd / && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
        QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$config" \
        ZARNGAME_SNAPSHOT="$tmp/$2.png" timeout --kill-after=5 60 "$1/$bindir/zarngame") \
        >"$tmp/$2.log" 2>&1; then
        cat "$tmp/$2.log" >&2
        fail "the program started from $1 did not end with 0"
        return 1
    fi
    [ -s "$config/zarngame/settings.reg" ] || fail "no settings file in \$XDG_CONFIG_HOME/zarngame/"
    [ -s "$tmp/$2.png" ] || fail "the program wrote no snapshot"
}

# sound_module <prefix>: runs the installed program, which loads its sound module once
# its first frame is painted; the module it maps must be the prefix's own.
sound_module() {
    local module=$1/lib/zarngame/zarngame-sound.so pid found=
    (cd / && exec env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
        XDG_CONFIG_HOME="$tmp/config-sound" "$1/$bindir/zarngame") >"$tmp/sound.log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        if grep -qF "$module" "/proc/$pid/maps" 2>/dev/null; then
            found=1
            break
        fi
        sleep 0.1
    done
    grep -F zarngame-sound.so "/proc/$pid/maps" 2>/dev/null | grep -vF "$module" >&2 &&
        fail "the program started from $1 maps a sound module of another place"
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" || true
    [ -n "$found" ] || fail "the program started from $1 did not load $module"
}

echo "== start the installed program"
if start "$prefix" first; then
    bash "$here/check_start_tile.sh" "$tmp/first.png" "$source/res/data/ZARN.BMP" ||
        fail "the installed program does not show the start tile of ZARN.BMP"
fi
sound_module "$prefix"

# The data folder the program names is the prefix's, found from games/ as from bin/.
usage=$(cd / && env -u DISPLAY "$prefix/$bindir/zarngame" --help) || fail "--help did not end with 0"
grep -qxF "  $prefix/share/zarngame" <<<"$usage" || fail "--help names no data folder $prefix/share/zarngame: $usage"

echo "== move the prefix and swap its pattern"
start_tile() { convert "$1" -crop 32x32+352+0 +repage -alpha off rgb:-; }
cmp -s <(start_tile "$source/res/data/ZARN.BMP") <(start_tile "$source/res/data/CONTRAST.BMP") &&
    fail "the two patterns have the same start tile; the swap would show nothing"
mv "$prefix" "$tmp/moved"
cp "$tmp/moved/share/zarngame/CONTRAST.BMP" "$tmp/moved/share/zarngame/ZARN.BMP"
if start "$tmp/moved" moved; then
    bash "$here/check_start_tile.sh" "$tmp/moved.png" "$source/res/data/CONTRAST.BMP" ||
        fail "the moved program does not draw from the pattern of its own prefix"
fi
sound_module "$tmp/moved"

if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "install test passed"

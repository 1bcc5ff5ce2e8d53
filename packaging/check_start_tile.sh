#!/usr/bin/env bash
# check_start_tile.sh <snapshot.png> <pattern.bmp>
#
# Passes when the snapshot of the program's window shows the field as it stands before
# the first game, drawn from the pattern: the start tile (11) in the lower cell of the
# next area, the wall (10) above and below it, and the empty tile (0) at the end of the
# bottom row to its left. A lone match of the start tile somewhere is not enough; the
# neighbours pin it to its place in the field.
#
# The field is looked for first where a window that is exactly the field's width puts
# it (bottom left, below the menu bar), at both cell sizes; else it is searched for.
set -euo pipefail
shot=$1
sheet=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! dimensions=$(identify -format '%w %h' "$shot" 2>/dev/null); then
    echo "check_start_tile: $shot is not a picture" >&2
    exit 1
fi
read -r width height <<<"$dimensions"

# tile <index> <size>: the pattern's tile, enlarged by repeating pixels as the field does.
tile() {
    local file=$work/tile$1-$2.png
    [ -e "$file" ] || convert "$sheet" -crop "32x32+$(($1 * 32))+0" +repage -alpha off -sample "$2x$2!" "$file"
    echo "$file"
}

# cell_is <x> <y> <size> <tile>: the square at x, y of the snapshot shows that tile.
cell_is() {
    local x=$1 y=$2 size=$3 index=$4
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + size)) -le "$width" ] && [ $((y + size)) -le "$height" ] || return 1
    convert "$shot" -crop "${size}x${size}+$x+$y" +repage -alpha off "$work/cell.png"
    local differing
    differing=$(compare -metric AE -fuzz 2% "$work/cell.png" "$(tile "$index" "$size")" null: 2>&1) || true
    [ "$differing" = 0 ]
}

start_tile_at() {
    local x=$1 y=$2 c=$3
    cell_is "$x" "$y" "$c" 11 && cell_is "$x" $((y - c)) "$c" 10 &&
        cell_is "$x" $((y + c)) "$c" 10 && cell_is $((x - c)) "$y" "$c" 0
}

found() {
    echo "check_start_tile: the start tile is at $1,$2 (cell $3) in the ${width}x$height snapshot"
    exit 0
}

if cmp -s "$(tile 11 32)" "$(tile 10 32)"; then
    echo "check_start_tile: the pattern's start tile is its wall tile; nothing to tell apart" >&2
    exit 1
fi
for c in 32 64; do
    x=$((5 * c)) y=$((height - 2 * c))
    if start_tile_at "$x" "$y" "$c"; then found "$x" "$y" "$c"; fi
done
# -subimage-search prints "<differing pixels> @ x,y" for the best place.
best=$(compare -metric AE -fuzz 2% -subimage-search "$shot" "$(tile 11 32)" null: 2>&1) || true
if [[ $best =~ ^0\ @\ ([0-9]+),([0-9]+) ]]; then
    x=${BASH_REMATCH[1]} y=${BASH_REMATCH[2]}
    if start_tile_at "$x" "$y" 32; then found "$x" "$y" 32; fi
fi
echo "check_start_tile: no start tile in its place in $shot (${width}x$height; best match: $best)" >&2
exit 1

# Sourced by the scripts that build: sets build_root, the folder the build folders go in.
# The game takes its data folder and sound module only from folders nobody but the player
# and root can change (README, "Where the game loads from"), so a build inside a clone in
# /tmp, or under a folder a group of several may write, would play silently and find no
# pattern. Such a clone builds under ~/.cache/zarngame/ instead; any other builds in place.
# ZARN_BUILD_ROOT names the folder outright.

# trusted_folder DIR: whether DIR and every folder above it belong to root or to us and
# cannot be written by others. A group-writable folder passes only when its group is our
# own private one; the game's rule is wider, so this errs towards building elsewhere.
trusted_folder() {
    local dir me owner group mode
    dir=$(cd "$1" 2>/dev/null && pwd -P) || return 1
    me=$(id -u)
    while :; do
        read -r owner group mode < <(stat -c '%u %g %a' "$dir") || return 1
        [ "$owner" = 0 ] || [ "$owner" = "$me" ] || return 1
        (( (8#$mode & 8#002) == 0 )) || return 1
        if (( (8#$mode & 8#020) != 0 )); then
            [ "$group" = "$(id -g)" ] && [ "$(getent group "$group" | cut -d: -f1)" = "$(id -un)" ] &&
                [ -z "$(getent group "$group" | cut -d: -f4)" ] || return 1
        fi
        [ "$dir" = / ] && return 0
        dir=$(dirname "$dir")
    done
}

if [ -n "${ZARN_BUILD_ROOT:-}" ]; then
    build_root=$ZARN_BUILD_ROOT
elif trusted_folder "$top"; then
    build_root=$top
else
    home=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
    build_root=$home/.cache/zarngame/$(printf '%s' "$top" | tr -c 'A-Za-z0-9._-' '_')
    mkdir -p "$build_root"
    if trusted_folder "$build_root"; then
        echo "note: $top can be changed by others, where the game loads nothing from;" \
            "building in $build_root" >&2
    else
        echo "note: $top can be changed by others, and so can $build_root;" \
            "the built game will find no data folder or sound module" >&2
        build_root=$top
    fi
fi

#!/usr/bin/env bash
# check_doc_links.sh <doc folder>
#
# Passes when every link and picture of the installed README (README.md, or README.md.gz
# as Debian compresses it) that is no web address or anchor names a file in that folder:
# there the source tree's docs/ is not, and a link into it leads nowhere.
set -euo pipefail
folder=$1
if [ -f "$folder/README.md" ]; then
    text=$(cat "$folder/README.md")
elif [ -f "$folder/README.md.gz" ]; then
    text=$(gzip -dc "$folder/README.md.gz")
else
    echo "check_doc_links: no README.md or README.md.gz in $folder" >&2
    exit 1
fi
broken=0
while read -r target; do
    case $target in
    *:* | '#'*) continue ;;
    esac
    [ -f "$folder/$target" ] || {
        echo "the README in $folder links to $target, which is not there" >&2
        broken=1
    }
done < <(grep -oE '\]\([^) ]+\)' <<<"$text" | sed -E 's/^\]\((.*)\)$/\1/')
exit "$broken"

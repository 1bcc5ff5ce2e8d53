#!/usr/bin/env bash
# check_hardening.sh <program> <build folder> [<module>...]
#
# Checks that the program, and the modules it loads, were built with the protections
# Debian builds its packages with. Debian's hardening-check reads PIE, the stack
# protector, RELRO and immediate binding from the program itself. Two of its lines
# cannot decide for this program on Debian 12, whatever the flags, and are checked
# another way:
# - fortified functions: it counts the names of __*_chk calls against plain ones, and a
#   call the compiler cannot check (a size it only learns at run time) or need not
#   check (a size it proves fits) stays plain when fortified too. So the program,
#   whose memcpy, read and the like are all of those kinds, reads "no", while the
#   module's snprintf of the libraries' diagnostics makes it read "yes". What does hold: fortified, every call of the printf family that writes
#   to a stream or a descriptor becomes its __*_chk form, whatever its arguments, so a
#   plain one means a part built without it; and every compile command must carry the
#   flag with an optimisation level. The fortified calls found are listed.
# - control flow protection: the linker marks a program only when every object in it
#   is marked, and Debian 12's start files (Scrt1.o, crti.o) are not; its own ls or
#   pipewire read "no" as well. So every object file of the build is checked for the
#   mark that -fcf-protection puts there.
# Stack clash protection it reports as "unknown" when a program makes no frame of
# variable size; the probe loop of a frame over a page is looked for here. A module may
# well make no frame that large: there, no frame of more than a page may be made
# without it.
set -euo pipefail
program=$1
build=$2
modules=("${@:3}")
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

if ! command -v hardening-check >/dev/null; then
    echo "hardening-check (Debian's devscripts) is not installed" >&2
    exit 77
fi
hardening-check --nofortify --nocfprotection "$program" || fail "hardening-check refuses $program"

# A frame of more than a page is touched page by page: sub rsp,0x1000 then or [rsp],0.
objdump -d -M intel --no-show-raw-insn "$program" |
    grep -A1 -E $'\tsub +rsp,0x1000$' | grep -qE $'\tor +QWORD PTR \\[rsp\\],0x0$' ||
    fail "no stack clash probe in $program"

for module in "${modules[@]}"; do
    hardening-check --nofortify --nocfprotection "$module" || fail "hardening-check refuses $module"
    listing=$(objdump -d -M intel --no-show-raw-insn "$module")
    while read -r size; do
        [ $((size)) -le 4096 ] || fail "$module makes a frame of $((size)) bytes at once"
    done < <(grep -oE $'\tsub +rsp,0x[0-9a-f]+$' <<<"$listing" | sed 's/.*,//')
    if grep -qE $'\tsub +rsp,0x1000$' <<<"$listing"; then
        grep -A1 -E $'\tsub +rsp,0x1000$' <<<"$listing" | grep -qE $'\tor +QWORD PTR \\[rsp\\],0x0$' ||
            fail "a frame of a page in $module is not probed"
    fi
done

# printf_family <binary>: the plain printf-family writers it calls.
printf_family() {
    nm -D --undefined-only "$1" | awk '{print $NF}' | sed 's/@.*//' |
        grep -xE 'v?f?printf|v?dprintf|v?fwprintf|v?wprintf' || true
}
for binary in "$program" "${modules[@]}"; do
    plain=$(printf_family "$binary" | paste -sd' ')
    [ -z "$plain" ] || fail "$binary calls $plain unfortified"
    fortified=$(nm -D --undefined-only "$binary" | awk '{print $NF}' | sed -n 's/^__\(.*\)_chk@.*/\1/p' | sort -u | paste -sd' ')
    echo "fortified calls in $binary: ${fortified:-none}"
done

commands=$build/compile_commands.json
if [ ! -f "$commands" ]; then
    fail "$commands is missing"
else
    # One compile command a line, as CMake writes them.
    total=$(grep -c '"command":' "$commands")
    fortified=$(grep '"command":' "$commands" | grep -E -- '-O[1-3s]' | grep -cE -- '-D_FORTIFY_SOURCE=[23]' || true)
    [ "$total" -gt 0 ] && [ "$fortified" -eq "$total" ] ||
        fail "$fortified of $total compile commands fortify with an optimisation level"
fi

if [ "$(uname -m)" = x86_64 ]; then
    objects=0
    unmarked=()
    while IFS= read -r -d '' object; do
        objects=$((objects + 1))
        readelf -n "$object" | grep -q 'x86 feature: IBT, SHSTK' || unmarked+=("$object")
    done < <(find "$build" -name '*.o' -path '*/CMakeFiles/*.dir/*' -print0)
    [ "$objects" -gt 0 ] || fail "no object files under $build"
    [ ${#unmarked[@]} -eq 0 ] ||
        fail "${#unmarked[@]} of $objects object files have no control flow protection, ${unmarked[0]} among them"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "hardening check passed: $program"

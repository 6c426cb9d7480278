#!/usr/bin/env bash
# Checks an installed Quillbeam: checkinstall.sh PREFIX
# PREFIX is where bin/ and share/ were installed ("cmake --install --prefix",
# or the usr/ folder of an unpacked Debian package). Checks that every file
# the desktop needs is there and valid, that the command-line converter runs,
# and that the program starts from PREFIX and finds its data there. Runs in
# throw-away home and runtime folders; needs desktop-file-validate,
# appstreamcli and xvfb-run.
set -u
prefix=$(cd "${1:?usage: checkinstall.sh PREFIX}" && pwd)
app_id=com.vantorelsoftware.Quillbeam
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

for f in bin/quillbeam bin/quillbeam-convert \
         share/quillbeam/upc.xml share/quillbeam/icons/MenuRecent.png share/quillbeam/app.ico \
         share/quillbeam/languages/videoconverter_de.qm share/quillbeam/languages/videoconverter_fr.qm \
         share/quillbeam/languages/videoconverter_zh_CN.qm \
         share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
         share/man/man1/quillbeam.1.gz share/man/man1/quillbeam-convert.1.gz \
         share/doc/quillbeam/copyright share/doc/quillbeam/changelog.gz share/icons/hicolor/scalable/apps/$app_id.svg; do
    [ -s "$prefix/$f" ] || fail "missing $f"
done
for size in 16 24 32 48 64 128 256; do
    [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png" ] || fail "missing ${size}px icon"
done
[ $(find "$prefix/share/quillbeam/icons/formats" -name '*.png' | wc -l) -gt 100 ] || fail "profile pictures missing"

desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop file invalid"
grep -q '^Exec=quillbeam %F$' "$prefix/share/applications/$app_id.desktop" || fail "desktop file does not pass files"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >/dev/null || fail "metainfo invalid"
for page in quillbeam quillbeam-convert; do
    [ -z "$(man -l --warnings "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null)" ] || fail "manual page $page does not render cleanly"
done
[ $failures -eq 0 ] && pass "files"

root=$(mktemp -d "${TMPDIR:-/tmp}/quillbeam-install.XXXXXX")
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home" "$root/config" "$root/data" "$root/runtime" && chmod 700 "$root/runtime"
export HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" XDG_RUNTIME_DIR="$root/runtime"
export QTWEBENGINE_DISABLE_SANDBOX=1
unset DBUS_SESSION_BUS_ADDRESS

profiles=$("$prefix/bin/quillbeam-convert" --list-profiles | wc -l)
[ "$profiles" -ge 200 ] && pass "quillbeam-convert lists $profiles profiles" || fail "quillbeam-convert lists $profiles profiles"

# The program seeds the user's profile file from the installed default and
# then listens for later starts: both show it found its data under PREFIX.
# Set to German, it must also find its translation there.
# It runs in its own X server and is ended by the same script.
mkdir -p "$XDG_CONFIG_HOME/Vantorel Software"
printf '[General]\nlanguage=de\n' >"$XDG_CONFIG_HOME/Vantorel Software/Quillbeam.conf"
seeded="$XDG_DATA_HOME/Vantorel Software/Quillbeam/upc.xml"
socket="$XDG_RUNTIME_DIR/VantorelVideoConverter"
if xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
        "$1" >"$2" 2>&1 &
        pid=$!
        for _ in $(seq 1 120); do
            [ -S "$3" ] && [ -s "$4" ] && break
            kill -0 $pid 2>/dev/null || break
            sleep 0.5
        done
        [ -S "$3" ] && [ -s "$4" ] && kill -0 $pid 2>/dev/null
        started=$?
        kill $pid 2>/dev/null
        wait $pid 2>/dev/null
        exit $started' check "$prefix/bin/quillbeam" "$root/program.log" "$socket" "$seeded"; then
    pass "program runs from $prefix with its data"
    if grep -q "translation not loaded" "$root/program.log"; then
        fail "program did not find its German translation"
    else
        pass "program loads its German translation"
    fi
else
    fail "program did not start from $prefix"
    tail -n 30 "$root/program.log" >&2
fi

[ $failures -eq 0 ] && echo "installation checked: $prefix" || echo "$failures check(s) failed" >&2
exit $((failures > 0))

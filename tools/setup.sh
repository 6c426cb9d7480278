#!/usr/bin/env bash
# Prepares a Debian 12 machine, builds Quillbeam and then either starts it
# ("run", the default), runs the whole test suite ("test"), builds and runs
# the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer
# ("sanitize"), or builds the Debian package and checks it installed and with
# lintian ("package", in build-package/).
set -euo pipefail

mode=${1:-run}
here=$(cd "$(dirname "$0")/.." && pwd)
build=${QB_BUILD_DIR:-$here/build}

packages=(
    cmake g++ pkg-config ninja-build
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-webengine-dev
    qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-qpa-plugins libqt6opengl6-dev libgl-dev
    libavformat-dev libavcodec-dev libavfilter-dev libavutil-dev libswscale-dev libswresample-dev
    libtinyxml2-dev libfontconfig-dev
    ffmpeg xvfb xauth weston qt6-wayland fonts-dejavu-core fonts-liberation fonts-wqy-zenhei qt6-translations-l10n ccache lld
    dvdauthor xorriso growisofs genisoimage
    desktop-file-utils appstream dpkg-dev file man-db lintian parallel
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ "$mode" = sanitize ]; then
    # The whole suite once more, built with AddressSanitizer and
    # UndefinedBehaviorSanitizer in a build folder of its own. Any report
    # fails the test that caused it. (Leaks at exit are not checked: the
    # libraries underneath keep their caches until the process ends.)
    build=${QB_SANITIZE_BUILD_DIR:-$here/build-sanitize}
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQB_SANITIZE=ON
    cmake --build "$build" --parallel "$(nproc)"
    cd "$build"
    export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    exec ctest --output-on-failure --timeout 2700 -j"$(nproc)"
fi

if [ "$mode" = package ]; then
    # The package is built in a folder of its own with Debian's hardening
    # flags (stack protector, fortified libc calls, read-only relocations
    # bound at start), so the everyday build keeps its compiler cache.
    build=${QB_PACKAGE_BUILD_DIR:-$here/build-package}
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
        -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
        -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
else
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --parallel "$(nproc)"

case "$mode" in
run)
    exec "$build/bin/quillbeam"
    ;;
test)
    cd "$build"
    exec ctest --output-on-failure --timeout 900 -j"$(nproc)"
    ;;
package)
    (cd "$build" && cpack -G DEB)
    deb=$(ls -t "$build"/package/quillbeam_*.deb | head -n 1)
    unpacked=$(mktemp -d)
    trap 'rm -rf "$unpacked"' EXIT
    dpkg-deb -I "$deb" | sed -n 's/^ \(Package\|Version\|Depends\|Recommends\):/  &/p'
    apt-get install --simulate -q "$deb" >/dev/null
    dpkg -x "$deb" "$unpacked"
    bash "$here/tools/checkinstall.sh" "$unpacked/usr"
    # Debian's own package checker; errors and warnings fail the build,
    # informational notes are only shown.
    lintian --fail-on error,warning --display-info "$deb"
    echo "Built $deb; install it with: sudo apt install $deb"
    ;;
*)
    echo "usage: $0 [run|test|sanitize|package]" >&2
    exit 2
    ;;
esac

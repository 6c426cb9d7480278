#!/usr/bin/env bash
# Prepares a Debian 12 machine, builds Quillbeam and then either starts it
# ("run", the default) or runs the whole test suite ("test").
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
    ffmpeg xvfb xauth fonts-dejavu-core fonts-liberation ccache
    dvdauthor xorriso growisofs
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

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)"

case "$mode" in
run)
    exec "$build/bin/quillbeam"
    ;;
test)
    cd "$build"
    exec ctest --output-on-failure --timeout 900 -j"$(nproc)"
    ;;
*)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# Prepares a Debian 12 machine, builds Quillbeam and then either starts it
# ("run", the default), runs the whole test suite ("test"), builds and runs
# the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer
# ("sanitize"), builds the libFuzzer targets with clang and runs each for
# SECONDS ("fuzz [SECONDS]", in build-fuzz/), or builds the Debian package and
# checks it installed and with lintian ("package", in build-package/).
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
    ffmpeg xvfb xauth weston qt6-wayland fonts-dejavu-core fonts-liberation fonts-wqy-zenhei qt6-translations-l10n ccache lld clang libclang-rt-14-dev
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
    # Reports from inside system libraries are suppressed there, each explained.
    export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1:suppressions=$here/tools/sanitize/asan.supp
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    exec ctest --output-on-failure --timeout 2700 -j"$(nproc)"
fi

if [ "$mode" = fuzz ]; then
    # Every target, from its seeds in fuzz/<target>/ (fuzz_media's
    # are made by tools/fuzz-corpus.sh) with its dictionary; what a run finds
    # is kept in build-fuzz/corpus/<target>/, a crash in build-fuzz/crashes/.
    seconds=${2:-60}
    build=${QB_FUZZ_BUILD_DIR:-$here/build-fuzz}
    CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQB_FUZZ=ON -DBUILD_TESTING=OFF
    targets=(fuzz_page fuzz_playlist fuzz_handover fuzz_joblist fuzz_profiles fuzz_subtitle fuzz_media)
    cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"
    mkdir -p "$build/crashes"
    # Each target runs on one core; as many run at once as there are cores
    # (QB_FUZZ_JOBS to change that), each with its own log.
    fuzz_target() {
        target=$1
        corpus=$build/corpus/$target
        mkdir -p "$corpus"
        if [ "$target" = fuzz_media ]; then
            [ -n "$(ls -A "$corpus")" ] || bash "$here/tools/fuzz-corpus.sh" "$corpus" >/dev/null
            # Inputs that once went wrong, kept so every run tries them again.
            seeds=("$here/fuzz/fuzz_media/regressions")
        else
            seeds=("$here/fuzz/$target/seeds")
        fi
        dict=()
        [ -f "$here/fuzz/$target.dict" ] && dict=(-dict="$here/fuzz/$target.dict")
        "$build/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=65536 \
            -print_final_stats=1 -artifact_prefix="$build/crashes/$target-" "${dict[@]}" "$corpus" "${seeds[@]}" \
            2>"$build/$target.log"
    }
    jobs=${QB_FUZZ_JOBS:-$(nproc)}
    pids=()
    for target in "${targets[@]}"; do
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
        echo "== $target for $seconds s (started $(date +%H:%M:%S))"
        fuzz_target "$target" &
        pids+=($!)
    done
    failed=0
    for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
    for target in "${targets[@]}"; do
        echo "== $target"
        grep -E "^(stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb|#[0-9]+ +DONE)" \
            "$build/$target.log" || true
        grep -E "ERROR: |SUMMARY: " "$build/$target.log" || true
    done
    exit $failed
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
    echo "usage: $0 [run|test|sanitize|fuzz [SECONDS]|package]" >&2
    exit 2
    ;;
esac

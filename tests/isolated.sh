#!/usr/bin/env bash
# Runs one test binary with its own throw-away home, XDG folders and temporary
# folder, headless. The folder is removed afterwards whatever the outcome.
set -u
root=$(mktemp -d "${TMPDIR:-/tmp}/quillbeam-test.XXXXXX")
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home" "$root/config" "$root/data" "$root/cache" "$root/tmp" "$root/runtime"
chmod 700 "$root/runtime"
export HOME="$root/home"
export XDG_CONFIG_HOME="$root/config"
export XDG_DATA_HOME="$root/data"
export XDG_CACHE_HOME="$root/cache"
export XDG_RUNTIME_DIR="$root/runtime"
export TMPDIR="$root/tmp"
export QT_QPA_PLATFORM="${QB_TEST_PLATFORM:-offscreen}"
export QTWEBENGINE_DISABLE_SANDBOX=1
unset DBUS_SESSION_BUS_ADDRESS
"$@"

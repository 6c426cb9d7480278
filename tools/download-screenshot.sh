#!/bin/bash
# Photographs the download dialog with a local page loaded and a capture
# running, under a virtual X server: tools/download-screenshot.sh [out.png] [build]
set -eu
out=$(realpath -m "${1:-download-dialog.png}")
build=$(realpath "${2:-build}")
here=$(cd "$(dirname "$0")/.." && pwd)
xvfb-run -a -s "-screen 0 1024x600x24" bash -c "
    QB_TEST_PLATFORM=xcb QB_SCREENSHOT_HOLD_MS=8000 '$here/tests/isolated.sh' '$build/bin/tst_downloaddlg' screenshot &
    test=\$!
    # The page loads and the capture passes 20% within a few seconds.
    sleep 8
    import -window root -crop 560x500+0+0 '$out'
    wait \$test
"
echo "$out"

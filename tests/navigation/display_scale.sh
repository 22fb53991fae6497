#!/usr/bin/env bash
# Runs the display-scaling case at 96, 144 and 192 DPI: Wine reads the prefix's LogPixels when its
# session starts, so each scale starts the session again, and once more afterwards at 96. The
# screens of the three sit side by side, at half size, in SHOTS/display-scales.png.
#   display_scale.sh WINE_RUN TEST_EXE SHOTS
set -euo pipefail
wine_run="$1"
test_exe="$2"
shots="$(realpath "$3")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
set_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        </dev/null >/dev/null 2>&1
    "$here/../../scripts/wine-session"
}
trap 'set_dpi 96' EXIT
GUIDE_SHOTS="$(winepath -w "$shots" 2>/dev/null)"
export GUIDE_SHOTS
for dpi in 96 144 192; do
    rm -f "$shots/display-scale-$dpi.bmp"
    set_dpi "$dpi"
    GUIDE_DPI="$dpi" "$wine_run" "$test_exe"
done
convert "$shots/display-scale-96.bmp" "$shots/display-scale-144.bmp" \
    "$shots/display-scale-192.bmp" +append -resize 50% "$shots/display-scales.png"

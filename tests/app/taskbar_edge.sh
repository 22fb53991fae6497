#!/usr/bin/env bash
# Runs the desktop program's case for one taskbar edge: Wine's desktop takes the work area from the
# root window's _NET_WORKAREA (x, y, width, height) when its session starts, so the session starts
# again with the work area set, and once more afterwards with the display's own.
#   taskbar_edge.sh top|bottom|left|right WINE_RUN TEST_EXE
set -euo pipefail
edge="$1"
wine_run="$2"
test_exe="$3"
read -r width height < <(xdpyinfo | awk '/dimensions:/ { split($2, s, "x"); print s[1], s[2] }')
case "$edge" in
    top) area="0, 60, $width, $((height - 60))" ;;
    bottom) area="0, 0, $width, $((height - 60))" ;;
    left) area="80, 0, $((width - 80)), $height" ;;
    right) area="0, 0, $((width - 80)), $height" ;;
    *) echo "unknown edge $edge" >&2; exit 2 ;;
esac
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
restart_session() {
    "$here/../../scripts/wine-session"
}
restore() {
    xprop -root -remove _NET_WORKAREA || true
    restart_session
}
trap restore EXIT
xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$area"
restart_session
GUIDE_TASKBAR="$edge" "$wine_run" "$test_exe" \
    --gtest_filter=DesktopGuideExe.ShowsTheFirstStepOverItsIconWhereverTheTaskbarIs

#!/usr/bin/env bash
# installer_wine_test.sh BIN VERSION: builds the package of the program in BIN twice (VERSION
# and the next one), makes a fresh Wine prefix and runs installer_wine_test.exe in it. The
# project's own prefix is not touched: what msiexec registers stays in the fresh one.
set -euo pipefail
bin="$(realpath "$1")"
version="$2"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# shellcheck source=../../scripts/package
source "$root/scripts/package"

work="$bin/../installer-test"
chattr -R -i "$work" 2>/dev/null || true
rm -rf "$work"
mkdir -p "$work"
work="$(realpath "$work")"
next="${version%.*}.$((${version##*.} + 1))"
package_stage_desktop_program "$bin" "$work/stage"
package_desktop_msi "$work/stage" "$version" "$work/old.msi"
package_desktop_msi "$work/stage" "$next" "$work/new.msi"

# A copy of the program in a folder that no one, root included, may write.
locked="$work/locked/Vorn Guide"
mkdir -p "$locked"
cp -r "$work/stage/." "$locked/"
unlock() {
    chattr -R -i "$work/locked" 2>/dev/null || true
    chmod -R u+w "$work/locked" 2>/dev/null || true
}
trap unlock EXIT
chmod -R a-w "$locked"
chattr -R +i "$locked" 2>/dev/null || true
if touch "$locked/Guide/probe" 2>/dev/null; then
    echo "installer_wine_test.sh: cannot make a folder that this user cannot write" >&2
    exit 1
fi

export WINEPREFIX="$work/prefix"
"$root/scripts/wine-prefix"
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k </dev/null >/dev/null 2>&1 || true; unlock' EXIT

export GUIDE_SHOTS
GUIDE_SHOTS="$(winepath -w "$work" 2>/dev/null)"
export GUIDE_STAGE
GUIDE_STAGE="$(winepath -w "$work/stage" 2>/dev/null)\\"
GUIDE_PACKAGES="$(winepath -w "$work" 2>/dev/null)" GUIDE_OLD_VERSION="$version" \
    GUIDE_LOCKED_PROGRAM="$(winepath -w "$locked" 2>/dev/null)\\" \
    GUIDE_NEW_VERSION="$next" GUIDE_DPI=96 "$root/scripts/wine-run" "$bin/installer_wine_test.exe"

# The same screen at 150 % and 200 %: the prefix's LogPixels, read when the server starts.
for dpi in 144 192; do
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        </dev/null >/dev/null 2>&1
    wineserver -k </dev/null >/dev/null 2>&1 || true
    wineserver -w </dev/null >/dev/null 2>&1 || true
    wineserver -p </dev/null >/dev/null 2>&1
    GUIDE_DPI="$dpi" "$root/scripts/wine-run" "$bin/installer_wine_test.exe" \
        --gtest_filter='DisplayScaling.*'
done
# build/win32/installed-display-scales.png: the installed program at 96, 144 and 192 DPI side by
# side, at half size, beside the display-scaling case's own display-scales.png.
convert "$work/shot-96.bmp" "$work/shot-144.bmp" "$work/shot-192.bmp" +append -resize 50% \
    "$bin/../installed-display-scales.png"

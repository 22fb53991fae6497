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
rm -rf "$work"
mkdir -p "$work"
work="$(realpath "$work")"
next="${version%.*}.$((${version##*.} + 1))"
package_stage_desktop_program "$bin" "$work/stage"
package_desktop_msi "$work/stage" "$version" "$work/old.msi"
package_desktop_msi "$work/stage" "$next" "$work/new.msi"

export WINEPREFIX="$work/prefix"
"$root/scripts/wine-prefix"
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k </dev/null >/dev/null 2>&1 || true' EXIT

GUIDE_PACKAGES="$(winepath -w "$work" 2>/dev/null)" GUIDE_OLD_VERSION="$version" \
    GUIDE_NEW_VERSION="$next" "$root/scripts/wine-run" "$bin/installer_wine_test.exe"

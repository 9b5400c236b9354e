#!/usr/bin/env bash
# Runs the station's Windows spooler layer, built for Windows into a small console program, under
# Wine's spooler, which prints into a CUPS scheduler of this script's own on 127.0.0.1; the
# WindowsSpoolerUnderWine tests of station_tests drive the program and read back what the queues got.
# Usage: windows_spooler_wine_test.sh path/to/station_tests path/to/windows_spooler_probe.exe wine-prefix
# The Wine prefix is made on the first run and kept. Exit 77 (skipped, with the reason) when MinGW-w64,
# Wine or cupsd is missing or the script is not run as root.
set -euo pipefail

tests_binary="${1:?path to station_tests}"
probe="${2:?path to the Windows spooler probe}"
prefix="${3:?path of the Wine prefix}"
skip=77

if [ ! -x "$tests_binary" ]; then
  echo "FAIL: $tests_binary is not there"
  exit 1
fi
if [ ! -f "$probe" ]; then
  if ! command -v x86_64-w64-mingw32-g++ >/dev/null 2>&1; then
    echo "SKIP: x86_64-w64-mingw32-g++ is not installed (scripts/setup installs g++-mingw-w64-x86-64)"
    exit "$skip"
  fi
  echo "FAIL: $probe is not built (cmake --build <build> --target windows_spooler_probe)"
  exit 1
fi
# Debian keeps the 64-bit loader out of PATH.
wine=""
for candidate in wine64 /usr/lib/wine/wine64 /usr/lib64/wine/wine64; do
  if command -v "$candidate" >/dev/null 2>&1; then
    wine="$(command -v "$candidate")"
    break
  fi
done
if [ -z "$wine" ]; then
  echo "SKIP: wine64 is not installed (scripts/setup installs wine64 and wine)"
  exit "$skip"
fi
wineserver="$(dirname "$wine")/wineserver"
[ -x "$wineserver" ] || wineserver="$(command -v wineserver || true)"

cups_tools="cupsenable cupsaccept cupsreject"
cups_dir_prefix=kimo-wine
# shellcheck source=../support/private_cupsd.sh
source "$(dirname "$0")/../support/private_cupsd.sh"

# Made in an order of their own, so that the listing shows the spooler's order.
add_queue kimo-receipt passthru
add_queue kimo-bar passthru
add_queue kimo-rejecting passthru
cupsreject -h "$server" -r "rejecting by the test" kimo-rejecting
lpstat -h "$server" -p

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
stop_wine() { [ -n "$wineserver" ] && "$wineserver" -k 2>/dev/null || true; }
trap 'stop_wine; cleanup' EXIT
# Once per build folder; a prefix whose making was cut short is made again.
if [ ! -f "$prefix/.kimo-made" ]; then
  rm -rf "$prefix"
  mkdir -p "$(dirname "$prefix")"
  echo "making the Wine prefix $prefix"
  "$wine" wineboot -i >/dev/null 2>&1 || true
  [ -n "$wineserver" ] && "$wineserver" -w
  if [ ! -f "$prefix/system.reg" ]; then
    echo "FAIL: wineboot did not make the prefix $prefix"
    exit 1
  fi
  touch "$prefix/.kimo-made"
fi

status=0
WINE_TEST_LOADER="$wine" WINE_TEST_PROBE="$probe" CUPS_TEST_SERVER="$server" CUPS_TEST_DIR="$dir" \
  QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" \
  "$tests_binary" --gtest_filter='WindowsSpoolerUnderWine.*' || status=$?
if [ "$status" -ne 0 ]; then
  echo "--- scheduler log"
  cat "$dir/log/error_log" 2>/dev/null || true
fi
exit "$status"

#!/usr/bin/env bash
# A counter shift from start to end: starts a CUPS scheduler of its own on 127.0.0.1 with one
# file-backed queue per printer role (kitchen, bar, cashier) and a spare bar queue, runs the CounterShift tests of
# station_tests against it and stops it again.
# Usage: counter_shift_test.sh path/to/station_tests
# Exit 77 (skipped) when cupsd is missing or the script is not run as root.
set -euo pipefail

tests_binary="${1:?path to station_tests}"
skip=77

if [ ! -x "$tests_binary" ]; then
  echo "FAIL: $tests_binary is not there"
  exit 1
fi
if ! "$tests_binary" --gtest_list_tests --gtest_filter='*CounterShift*' | grep -q CounterShift; then
  echo "FAIL: station_tests has no CounterShift tests"
  exit 1
fi

cups_tools="cupsenable cupsdisable cupsaccept"
cups_dir_prefix=kimo-shift
# shellcheck source=../support/private_cupsd.sh
source "$(dirname "$0")/../support/private_cupsd.sh"

for queue in kimo-kitchen kimo-bar kimo-bar-spare kimo-cashier; do add_queue "$queue" passthru; done
lpstat -h "$server" -p

status=0
CUPS_TEST_SERVER="$server" CUPS_TEST_DIR="$dir" QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" \
  "$tests_binary" --gtest_filter='*CounterShift*' || status=$?
if [ "$status" -ne 0 ]; then
  echo "--- scheduler log"
  cat "$dir/log/error_log" 2>/dev/null || true
fi
exit "$status"

#!/usr/bin/env bash
# Starts a CUPS scheduler of its own on 127.0.0.1, sets up the queues that the CupsScheduler tests
# expect, runs those tests against it and stops it again.
# Usage: cups_scheduler_test.sh path/to/station_tests
# Exit 77 (skipped) when cupsd is missing or the script is not run as root.
set -euo pipefail

tests_binary="${1:?path to station_tests}"
skip=77

if [ ! -x "$tests_binary" ]; then
  echo "FAIL: $tests_binary is not there"
  exit 1
fi
if ! "$tests_binary" --gtest_list_tests --gtest_filter='*CupsScheduler*' | grep -q CupsScheduler; then
  echo "SKIP: station_tests was built without CUPS"
  exit "$skip"
fi

cups_tools="cupsenable cupsaccept cupsdisable cupsreject"
# shellcheck source=../support/private_cupsd.sh
source "$(dirname "$0")/../support/private_cupsd.sh"

add_queue kimo-receipt passthru
add_queue kimo-paused passthru
add_queue kimo-held passthru -o job-hold-until-default=indefinite
add_queue kimo-rejecting passthru
add_queue kimo-broken broken
cupsdisable -h "$server" -r "paused by the test" kimo-paused
cupsreject -h "$server" -r "rejecting by the test" kimo-rejecting
lpstat -h "$server" -p

status=0
CUPS_TEST_SERVER="$server" CUPS_TEST_DIR="$dir" QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" \
  "$tests_binary" --gtest_filter='*CupsScheduler*' || status=$?
if [ "$status" -ne 0 ]; then
  echo "--- scheduler log"
  cat "$dir/log/error_log" 2>/dev/null || true
fi
exit "$status"

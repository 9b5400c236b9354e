#!/usr/bin/env bash
# A counter shift from start to end: starts a CUPS scheduler of its own on 127.0.0.1 with one
# file-backed queue per printer role (kitchen, bar, cashier), runs the CounterShift tests of
# station_tests against it and stops it again.
# Usage: counter_shift_test.sh path/to/station_tests
# Exit 77 (skipped) when cupsd is missing or the script is not run as root.
set -euo pipefail

tests_binary="${1:?path to station_tests}"
skip=77

for tool in cupsd lpadmin lpstat cupsenable cupsdisable cupsaccept; do
  if ! command -v "$tool" >/dev/null 2>&1 && [ ! -x "/usr/sbin/$tool" ]; then
    echo "SKIP: $tool is not installed (scripts/setup installs cups-daemon cups-client cups-bsd)"
    exit "$skip"
  fi
done
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: a private cupsd with User lp must be started as root"
  exit "$skip"
fi
if [ ! -x "$tests_binary" ]; then
  echo "FAIL: $tests_binary is not there"
  exit 1
fi
if ! "$tests_binary" --gtest_list_tests --gtest_filter='*CounterShift*' | grep -q CounterShift; then
  echo "FAIL: station_tests has no CounterShift tests"
  exit 1
fi
PATH="$PATH:/usr/sbin"

# Filters run as lp: every folder on their way must be traversable by it.
dir="$(mktemp -d /tmp/kimo-shift.XXXXXX)"
chmod 0755 "$dir"
cupsd_pid=""
cleanup() {
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null || true
    wait "$cupsd_pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT

mkdir -p "$dir/etc/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/state/certs" "$dir/log" "$dir/bin" "$dir/out"
chgrp lp "$dir/spool" "$dir/spool/tmp" "$dir/cache" "$dir/state/certs"
chmod 0710 "$dir/spool"
chmod 1770 "$dir/spool/tmp"
chmod 0770 "$dir/cache"
chmod 0711 "$dir/state/certs"
chmod 0755 "$dir/etc" "$dir/state" "$dir/log" "$dir/bin" "$dir/out"

# The filters must belong to root and be writable by nobody else.
printf '#!/bin/sh\nif [ -n "$6" ]; then exec cat "$6"; else exec cat; fi\n' >"$dir/bin/passthru"
chown root:root "$dir/bin" "$dir/bin/passthru"
chmod 0755 "$dir/bin/passthru"

# A queue without a PPD has no last filter, so a file: device would get nothing.
write_ppd() {  # name filter
  cat >"$dir/$1.ppd" <<PPD
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "$1.ppd"
*Manufacturer: "Kimo Test"
*Product: "($1)"
*ModelName: "$1"
*ShortNickName: "$1"
*NickName: "$1"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*cupsVersion: 2.4
*cupsFilter: "application/vnd.cups-raw 0 $2"
*cupsFilter: "application/octet-stream 0 $2"
*OpenUI *PageSize/Page Size: PickOne
*DefaultPageSize: Roll80
*PageSize Roll80/80 mm roll: "<</PageSize[227 842]>>setpagedevice"
*CloseUI: *PageSize
*DefaultPageRegion: Roll80
*DefaultImageableArea: Roll80
*ImageableArea Roll80: "0 0 227 842"
*DefaultPaperDimension: Roll80
*PaperDimension Roll80: "227 842"
PPD
}
write_ppd passthru "$dir/bin/passthru"

write_config() {  # port
  cat >"$dir/etc/cupsd.conf" <<CONF
Listen 127.0.0.1:$1
ServerName 127.0.0.1
LogLevel warn
Browsing No
BrowseLocalProtocols none
DefaultAuthType None
DefaultEncryption Never
WebInterface No
MaxJobs 0
PreserveJobHistory Yes
DefaultPolicy kimo
<Location />
  Order deny,allow
  Deny all
  Allow 127.0.0.1
</Location>
<Policy kimo>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$dir/etc/cups-files.conf" <<CONF
User lp
Group lp
SystemGroup root
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ServerBin /usr/lib/cups
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
Printcap $dir/printcap
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
FileDevice Yes
CONF
}

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# A free port, and another if the scheduler cannot listen on it after all.
server=""
for attempt in 1 2 3 4 5; do
  port=$((20000 + RANDOM % 40000))
  if port_in_use "$port"; then continue; fi
  write_config "$port"
  cupsd -t -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" >"$dir/log/check" 2>&1 || {
    cat "$dir/log/check"
    exit 1
  }
  cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" &
  cupsd_pid=$!
  for _ in $(seq 1 100); do
    if lpstat -h "127.0.0.1:$port" -r 2>/dev/null | grep -q "is running"; then
      server="127.0.0.1:$port"
      break
    fi
    if ! kill -0 "$cupsd_pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  if [ -n "$server" ]; then break; fi
  kill "$cupsd_pid" 2>/dev/null || true
  wait "$cupsd_pid" 2>/dev/null || true
  cupsd_pid=""
done
if [ -z "$server" ]; then
  echo "FAIL: the private scheduler did not start"
  cat "$dir/log/error_log" 2>/dev/null || true
  exit 1
fi
export CUPS_SERVER="$server"
echo "private scheduler on $server (pid $cupsd_pid)"

add_queue() {  # name ppd [lpadmin options...]
  local name="$1" ppd="$2"
  shift 2
  local output
  # lpadmin warns that printer drivers are deprecated; only a failure is worth showing.
  if ! output="$(lpadmin -h "$server" -p "$name" -v "file://$dir/out/$name" -P "$dir/$ppd.ppd" "$@" 2>&1)"; then
    echo "FAIL: lpadmin $name: $output"
    exit 1
  fi
  cupsenable -h "$server" "$name"
  cupsaccept -h "$server" "$name"
}
for queue in kimo-kitchen kimo-bar kimo-cashier; do add_queue "$queue" passthru; done
lpstat -h "$server" -p

status=0
CUPS_TEST_SERVER="$server" CUPS_TEST_DIR="$dir" QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" \
  "$tests_binary" --gtest_filter='*CounterShift*' || status=$?
if [ "$status" -ne 0 ]; then
  echo "--- scheduler log"
  cat "$dir/log/error_log" 2>/dev/null || true
fi
exit "$status"

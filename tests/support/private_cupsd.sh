# Sourced by the tests that print through a CUPS scheduler of their own. Checks the tools
# (cupsd, lpadmin, lpstat and those the caller names in cups_tools) and that it runs as root,
# then starts the scheduler on a free port of 127.0.0.1 in a fresh folder ($dir, removed on
# exit) with a pass-through and a refusing filter, exports CUPS_SERVER (also $server and
# $cupsd_pid) and defines add_queue. Exits 77 (skipped) when a tool is missing or not root.
skip=77

for tool in cupsd lpadmin lpstat ${cups_tools:-}; do
  if ! command -v "$tool" >/dev/null 2>&1 && [ ! -x "/usr/sbin/$tool" ]; then
    echo "SKIP: $tool is not installed (scripts/setup installs cups-daemon cups-client cups-bsd)"
    exit "$skip"
  fi
done
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: a private cupsd with User lp must be started as root"
  exit "$skip"
fi
PATH="$PATH:/usr/sbin"

# Filters run as lp: every folder on their way must be traversable by it.
dir="$(mktemp -d "/tmp/${cups_dir_prefix:-kimo-cups}.XXXXXX")"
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
printf '#!/bin/sh\necho "ERROR: refused by the test" >&2\nexit 1\n' >"$dir/bin/broken"
chown root:root "$dir/bin" "$dir/bin/passthru" "$dir/bin/broken"
chmod 0755 "$dir/bin/passthru" "$dir/bin/broken"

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
write_ppd broken "$dir/bin/broken"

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

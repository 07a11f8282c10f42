#!/usr/bin/env bash
# Builds the Debian package from the tested build and tries it unpacked, as
# an installed client: lintian finds no error, the desktop entries are
# valid, every library resolves without LD_LIBRARY_PATH, and the client,
# started from a read-only root by a user of its own, shows its registration,
# keeps its working file in that user's data folder, writes nothing under the
# root and no debug line to the terminal.
#   tests/package/check-package.sh [package.deb]
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
deb=${1:-$("$root_dir/scripts/package.sh")}
fail() { echo "check-package: $*" >&2; exit 1; }

echo "check-package: lintian $deb"
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports an error"

work=$(mktemp -d)
chmod 755 "$work"
xvfb=""
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null; chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
root="$work/root"
dpkg-deb -x "$deb" "$root"
app="$root/usr/lib/kep-client"

desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "a desktop entry is invalid"
[ "$(ls "$root"/usr/share/applications/*.desktop | wc -l)" -eq 3 ] || fail "not three desktop entries"
grep -q 'application/x-kep-declaration' "$root/usr/share/mime/packages/kep-client.xml" ||
  fail "no declaration file type"
for size in 16 32 48 64 128 256; do
  [ -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/kep-client.png" ] ||
    fail "no ${size}x${size} icon"
done

# Every library of the program and of ours resolves, ours inside the package.
checked=0
for binary in "$app/KEPClient" "$app"/libKEP*.so; do
  out=$(env -u LD_LIBRARY_PATH ldd "$binary")
  if grep -q 'not found' <<<"$out"; then fail "$binary: $(grep 'not found' <<<"$out")"; fi
  while read -r lib _ path _; do
    case "$lib" in libKEP*) [[ "$path" == "$app/"* ]] || fail "$binary takes $lib from $path" ;; esac
  done <<<"$out"
  checked=$((checked + 1))
done
[ "$checked" -ge 10 ] || fail "only $checked binaries checked"

version=$(dpkg-deb -f "$deb" Version)
env -u DISPLAY QT_QPA_PLATFORM=xcb "$app/KEPClient" --version | grep -qx "kep-client $version" ||
  fail "--version does not print $version"

# The launcher with its absolute path pointed at the unpacked root.
sed "s|/usr/lib/kep-client|$app|" "$root/usr/bin/kep-client" >"$work/launcher"
chmod 755 "$work/launcher"

home="$work/home"
mkdir -p "$home"
chmod -R a-w "$root"
snapshot() { find "$root" -printf '%P %s %m %T@\n' | sort; }
snapshot >"$work/before"

# Root writes into a read-only folder all the same: the client runs as
# nobody then, as a user runs an installed program.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$home"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
db="$home/.local/share/kep-client/KEPEditDatabase/db"

# A display of the check's own, on which any local user may draw (the client
# runs as nobody under root); Xvfb picks a free number and writes it.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1366x768x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
display=":$(cat "$work/display")"
# The registration dialog, which the client shows once it has opened its
# working file.
registration_title="添加申报人"
# xwininfo prints a title in the locale it runs in: under the C locale of a
# plain login a Chinese title is "failure in conversion".
shows_registration() {
  DISPLAY="$display" LC_ALL=C.UTF-8 xwininfo -root -tree 2>/dev/null |
    grep -qF "\"$registration_title\""
}

# Starts the client until it shows its registration, then ends it; what it
# writes to the terminal, each message with its kind, goes to the file given.
start_client() {
  env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 DISPLAY="$display" QT_QPA_PLATFORM=xcb \
    QT_MESSAGE_PATTERN='%{type} %{category}: %{message}' \
    "${as_user[@]}" "$work/launcher" >"$1" 2>&1 &
  local pid=$! waited=0
  until shows_registration; do
    kill -0 "$pid" 2>/dev/null || { cat "$1" >&2; fail "the client ended before it showed its registration"; }
    [ "$waited" -lt 600 ] || { kill "$pid"; fail "no registration window after 60 s"; }
    sleep 0.1
    waited=$((waited + 1))
  done
  [ -f "$db" ] || fail "the registration shows, but $db is not there"
  sleep 1
  kill -0 "$pid" 2>/dev/null || { cat "$1" >&2; fail "the client did not stay open"; }
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  for _ in $(seq 50); do shows_registration || break; sleep 0.1; done
  ! shows_registration || fail "the ended client's registration stays on the display"
  # Under the default logging rules nothing below a warning reaches the terminal.
  if grep -E '^(debug|info) ' "$1" >&2; then fail "the client wrote debug lines to the terminal"; fi
}

start_client "$work/first.log"
inode=$(stat -c %i "$db")
# The second start takes over the lock the ended one left and opens the
# same file.
start_client "$work/second.log"
[ "$(stat -c %i "$db")" = "$inode" ] || fail "the second start made a new working file"
[ "$(find "$home" -type f -name db | wc -l)" -eq 1 ] || fail "a start made a working file elsewhere"

snapshot >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "the client wrote under the unpacked root"
echo "check-package: $deb passed"

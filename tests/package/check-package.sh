#!/usr/bin/env bash
# Builds the Debian package from the tested build and tries it unpacked, as
# an installed client: lintian finds no error, the desktop entries are
# valid, every library resolves without LD_LIBRARY_PATH, and the client,
# started from a read-only root by a user of its own, keeps its working file
# in that user's data folder and writes nothing under the root.
#   tests/package/check-package.sh [package.deb]
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
deb=${1:-$("$root_dir/scripts/package.sh")}
fail() { echo "check-package: $*" >&2; exit 1; }

echo "check-package: lintian $deb"
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports an error"

work=$(mktemp -d)
chmod 755 "$work"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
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

# Starts the client until it shows its registration, then ends it; its
# debug lines go to the file given.
start_client() {
  env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
    "${as_user[@]}" "$work/launcher" >"$1" 2>&1 &
  local pid=$! waited=0
  until grep -q 'CreateStorage KEPMainModel path' "$1" && [ -f "$db" ]; do
    kill -0 "$pid" 2>/dev/null || { cat "$1" >&2; fail "the client ended before it opened its file"; }
    [ "$waited" -lt 600 ] || { kill "$pid"; fail "no working file after 60 s"; }
    sleep 0.1
    waited=$((waited + 1))
  done
  sleep 1
  kill -0 "$pid" 2>/dev/null || { cat "$1" >&2; fail "the client did not stay open"; }
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

start_client "$work/first.log"
grep -q "CreateStorage KEPMainModel path: \"$db\"" "$work/first.log" ||
  { cat "$work/first.log" >&2; fail "the first start did not open $db"; }
inode=$(stat -c %i "$db")
# The second start takes over the lock the ended one left and opens the
# same file.
start_client "$work/second.log"
grep -q "CreateStorage KEPMainModel path: \"$db\"" "$work/second.log" ||
  { cat "$work/second.log" >&2; fail "the second start did not open $db"; }
[ "$(stat -c %i "$db")" = "$inode" ] || fail "the second start made a new working file"

snapshot >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "the client wrote under the unpacked root"
echo "check-package: $deb passed"

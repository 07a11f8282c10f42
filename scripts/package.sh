#!/usr/bin/env bash
# Builds the Debian package build/kep-client_<version>_amd64.deb.
#
# The package is made from the build's own tree (build/, or $KEP_BUILD_DIR):
# the optimised build the tests ran on (RelWithDebInfo), its programs and
# libraries stripped on the way into the package, so that CI needs no second
# build. KEP_PACKAGE_BUILD_TYPE=Release builds into build-release/ instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
type=${KEP_PACKAGE_BUILD_TYPE:-RelWithDebInfo}
if [ "$type" = "RelWithDebInfo" ]; then
  build=${KEP_BUILD_DIR:-$root/build}
else
  build=${KEP_BUILD_DIR:-$root/build-release}
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="$type" >/dev/null
cmake --build "$build" -j "${KEP_JOBS:-$(nproc)}" --target kep_package_files >&2
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
( cd "$build" && cpack -G DEB --config CPackConfig.cmake >&2 )
deb="$build/kep-client_${version}_amd64.deb"
[ -f "$deb" ] || { echo "package.sh: $deb was not made" >&2; exit 1; }
echo "$deb"

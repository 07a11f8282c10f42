#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "${KEP_BUILD_DIR:-$root/build}"
# Entries spend much of their time waiting on the programs, displays and
# files they test, so half as many again as there are cores run at once.
ctest --output-on-failure -j "$(( $(nproc) * 3 / 2 ))" "$@"

#!/usr/bin/env bash
# Configures and builds the whole project into build/ (or $KEP_BUILD_DIR).
# KEP_WERROR=ON makes every compiler warning an error (CI sets it);
# KEP_UNITY_BUILD=OFF compiles the libraries' sources one by one; KEP_JOBS
# sets the number of compile jobs (all cores by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KEP_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DKEP_WERROR="${KEP_WERROR:-OFF}" -DKEP_UNITY_BUILD="${KEP_UNITY_BUILD:-ON}" >/dev/null
cmake --build "$build" -j "${KEP_JOBS:-$(nproc)}"

#!/usr/bin/env bash
# Configures and builds the whole project into build/ (or $KEP_BUILD_DIR).
# KEP_WERROR=ON makes every compiler warning an error (CI sets it);
# KEP_UNITY_BUILD=OFF compiles the libraries' sources one by one; KEP_JOBS
# sets the number of compile jobs (all cores by default).
#
# A new build folder is made for Ninja: it starts a program's own units while
# the libraries it links are still compiling, where make waits for each
# library whole. A folder made earlier keeps the generator it was made with.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KEP_BUILD_DIR:-$root/build}
generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DKEP_WERROR="${KEP_WERROR:-OFF}" -DKEP_UNITY_BUILD="${KEP_UNITY_BUILD:-ON}" >/dev/null
cmake --build "$build" -j "${KEP_JOBS:-$(nproc)}"

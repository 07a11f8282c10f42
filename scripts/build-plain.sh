#!/usr/bin/env bash
# Builds the project without the libraries' unity batches, warnings as errors,
# into build-plain/ (or $KEP_BUILD_DIR): every source compiled alone, so that
# a source which only compiles inside its batch (a missing include, a
# file-local name that a batch neighbour happened to supply) fails here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
KEP_BUILD_DIR=${KEP_BUILD_DIR:-$root/build-plain} KEP_UNITY_BUILD=OFF \
  KEP_WERROR=${KEP_WERROR:-ON} exec "$root/scripts/build.sh"

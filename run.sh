#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client from the build's
# application folder with its start token.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "$root/build/bin"
exec ./KEPClient '-$K7' "$@"

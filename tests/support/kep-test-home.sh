#!/usr/bin/env bash
# Runs one test entry with a home, settings, cache and data folders of its
# own: kep-test-home.sh <folder> <command...>. The folder is emptied first,
# so no entry sees what an earlier run left, and the suite leaves nothing in
# the home of whoever runs it (Qt's own settings, such as the file dialogs'
# history, included).
set -eu
folder=$1
shift
rm -rf "$folder"
mkdir -p "$folder/.config" "$folder/.cache" "$folder/.local/share"
export HOME="$folder"
export XDG_CONFIG_HOME="$folder/.config"
export XDG_CACHE_HOME="$folder/.cache"
export XDG_DATA_HOME="$folder/.local/share"
exec "$@"

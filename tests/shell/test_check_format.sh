#!/usr/bin/env bash
# The format check passes only where clang-format judged every source and
# found each clean: it is run on a small copy of the project (its script and
# style file, in a repository of its own) with a clean source, with an
# unclean one, and with a style file clang-format cannot read, where it must
# fail and say why.
set -euo pipefail
root=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/scripts"
cp "$root/scripts/check-format.sh" "$work/scripts/"
cp "$root/.clang-format" "$work/"
cd "$work"
git init -q .
printf 'int f()\n{\n    return 1;\n}\n' >clean.cpp
git add clean.cpp

failures=0
# expect <status> <words the output holds> [arguments]
expect() {
  local status=$1 words=$2 said got=0
  shift 2
  said=$(scripts/check-format.sh "$@" 2>&1) || got=$?
  if [ "$got" -ne "$status" ] || ! grep -qF -- "$words" <<<"$said"; then
    echo "FAIL: check-format.sh $* gave status $got (expected $status) and said:" >&2
    printf '%s\n' "$said" | sed 's/^/    /' >&2
    echo "  expected words: $words" >&2
    failures=$((failures + 1))
  fi
}

expect 0 "all 1 sources are formatted"
printf 'int g(){return 2;}\n' >unclean.cpp
git add unclean.cpp
expect 1 "unclean.cpp"
# A key clang-format does not know: nothing is judged, whatever the sources.
printf 'NoSuchKey: true\n' >>.clang-format
expect 1 "unknown key 'NoSuchKey'"
expect 1 "clang-format failed"
expect 1 "clang-format failed" --fix
cmp -s unclean.cpp <(printf 'int g(){return 2;}\n') || {
  echo "FAIL: a failed --fix changed a source" >&2
  failures=$((failures + 1))
}
if [ "$failures" -gt 0 ]; then
  echo "$failures of 5 checks failed" >&2
  exit 1
fi
echo "5 of 5 checks of the format check passed"

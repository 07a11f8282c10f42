#!/usr/bin/env bash
# Checks every C++ source and header of the repository against its
# .clang-format with Debian 12's clang-format 14 (installed by
# scripts/install-deps.sh): another version lays some lines out otherwise.
# Prints each file that is not clean and fails; `--fix` formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
  echo "check-format: clang-format is not installed (scripts/install-deps.sh)" >&2
  exit 1
fi
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
if [ "${#files[@]}" -eq 0 ]; then
  echo "check-format: git lists no C++ sources here, so nothing was checked" >&2
  exit 1
fi
# clang-format's own failure (a style file it cannot read: an unknown key, a
# value it does not take) fails the check with what clang-format said: a run
# that failed has judged no file.
failed() {
  echo "check-format: clang-format failed (exit status $1), so no source was checked:" >&2
  grep -v -e 'code should be clang-formatted' <<<"$2" | head -n 20 >&2
  exit 1
}
status=0
if [ "${1:-}" = "--fix" ]; then
  said=$("$format" -i "${files[@]}" 2>&1) || status=$?
  [ "$status" -eq 0 ] || failed "$status" "$said"
  exit 0
fi
# One run over all files; each unclean file's warnings begin with its name.
said=$("$format" --dry-run "${files[@]}" 2>&1) || status=$?
[ "$status" -eq 0 ] || failed "$status" "$said"
mapfile -t unclean < <(sed -nE \
  's/^(.+):[0-9]+:[0-9]+: (warning|error): code should be clang-formatted.*/\1/p' <<<"$said" |
  sort -u)
if [ "${#unclean[@]}" -gt 0 ]; then
  echo "check-format: ${#unclean[@]} of ${#files[@]} sources are not formatted as .clang-format says" \
       "(scripts/check-format.sh --fix formats them):" >&2
  printf '  %s\n' "${unclean[@]}" >&2
  exit 1
fi
echo "check-format: all ${#files[@]} sources are formatted"

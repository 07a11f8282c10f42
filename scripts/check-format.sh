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
if [ "${1:-}" = "--fix" ]; then
  "$format" -i "${files[@]}"
  exit 0
fi
# One run over all files; each unclean file's warnings begin with its name.
mapfile -t unclean < <("$format" --dry-run "${files[@]}" 2>&1 |
  sed -nE 's/^(.+):[0-9]+:[0-9]+: (warning|error): code should be clang-formatted.*/\1/p' | sort -u)
if [ "${#unclean[@]}" -gt 0 ]; then
  echo "check-format: ${#unclean[@]} of ${#files[@]} sources are not formatted as .clang-format says" \
       "(scripts/check-format.sh --fix formats them):" >&2
  printf '  %s\n' "${unclean[@]}" >&2
  exit 1
fi
echo "check-format: all ${#files[@]} sources are formatted"

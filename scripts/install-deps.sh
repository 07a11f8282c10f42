#!/usr/bin/env bash
# Installs the Debian packages the client, its tests and benchmarks need.
# Idempotent: when everything is present it only asks dpkg and returns.
set -euo pipefail

# Root (or sudo) is needed only to install what is missing: a plain user
# with everything present passes.
SUDO=""
need_root() {
  if [ "$(id -u)" -ne 0 ] && [ -z "$SUDO" ]; then
    if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
      echo "install-deps: missing packages; run as root or install sudo" >&2; exit 1
    fi
  fi
}
export DEBIAN_FRONTEND=noninteractive

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format
  qtbase5-dev qtbase5-dev-tools libqt5sql5 libqt5opengl5-dev
  qttools5-dev qttools5-dev-tools
  qtpdf5-dev libqt5pdfwidgets5 libqt5pdf5
  qttranslations5-l10n
  fonts-noto-cjk fonts-liberation
  xvfb xauth x11-utils openbox
  libbenchmark-dev poppler-utils zlib1g-dev
  clang libclang-rt-14-dev
  python3
  dpkg-dev lintian desktop-file-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

sqlcipher_ok() {
  local v
  v=$(dpkg-query -W -f='${Version}' libsqlcipher-dev 2>/dev/null || true)
  [[ "$v" == 4.* ]]
}

updated=0
apt_update() {
  need_root
  if [ "$updated" -eq 0 ]; then $SUDO apt-get update -qq; updated=1; fi
}

if [ "${#missing[@]}" -gt 0 ]; then
  apt_update
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! sqlcipher_ok; then
  need_root
  # SQLCipher 4 comes from bookworm-backports. The suite is added by copying the
  # machine's own Debian source entry with the suite name changed.
  if ! grep -rqs "bookworm-backports" /etc/apt/sources.list /etc/apt/sources.list.d/; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      awk 'BEGIN{RS=""; ORS="\n\n"} /Suites:[^\n]*bookworm( |\n|$)/ && !/security/ {
             sub(/Suites:[^\n]*/, "Suites: bookworm-backports"); print; exit }' \
        /etc/apt/sources.list.d/debian.sources | $SUDO tee /etc/apt/sources.list.d/kep-backports.sources >/dev/null
    elif [ -f /etc/apt/sources.list ]; then
      grep -E '^deb .* bookworm( |$)' /etc/apt/sources.list | grep -v security | head -n 1 |
        sed -E 's/ bookworm( |$)/ bookworm-backports\1/' | $SUDO tee /etc/apt/sources.list.d/kep-backports.list >/dev/null
    fi
    updated=0
  fi
  apt_update
  $SUDO apt-get install -y -qq --no-install-recommends -t bookworm-backports libsqlcipher-dev
  sqlcipher_ok || { echo "install-deps: SQLCipher 4 could not be installed" >&2; exit 1; }
fi
echo "install-deps: all dependencies present"

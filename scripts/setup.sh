#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian 12 machine.
# Idempotent: a second run checks and returns quickly.
set -euo pipefail

need_root() { if [ "$(id -u)" -ne 0 ]; then echo "sudo"; fi; }
SUDO=$(need_root)

PACKAGES=(
  cmake ninja-build g++ make dpkg-dev clang libclang-rt-14-dev
  mingw-w64 g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
  wine wine32:i386 wine64 xvfb xauth x11-utils imagemagick librsvg2-bin fonts-dejavu-core
  libtinyxml-dev googletest libgtest-dev
  libfftw3-dev pkg-config
  pulseaudio pulseaudio-utils sox
  librsvg2-bin poppler-utils fonts-wqy-microhei weasyprint
  nsis
)

missing=()
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
  missing=(force-update)
fi

# deb-src lines, needed for `apt-get source tinyxml`.
SRC_LIST=/etc/apt/sources.list.d/lumora-deb-src.sources
if [ ! -f "$SRC_LIST" ]; then
  $SUDO tee "$SRC_LIST" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  missing=(force-update)
fi

for p in "${PACKAGES[@]}"; do
  name=${p%%:*}; arch=${p#*:}; [ "$arch" = "$p" ] && arch=""
  q=$name; [ -n "$arch" ] && q="$name:$arch"
  if ! dpkg-query -W -f='${Status}' "$q" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # Other configured sources may be unreachable; Debian's own must work.
  $SUDO apt-get update -q || true
  pkgs=()
  for p in "${missing[@]}"; do [ "$p" = force-update ] || pkgs+=("$p"); done
  if [ ${#pkgs[@]} -gt 0 ]; then
    $SUDO apt-get install -y -q --no-install-recommends "${pkgs[@]}"
  fi
fi

#!/usr/bin/env bash
# Builds the native, i686 and x86_64 builds and runs every test (native ones under the
# sanitizers, Windows ones under Wine). Installs what it needs on first use.
#   ./test.sh                 everything
#   ./test.sh native win32    only some builds (native, fuzz, win32, win64)
# LUMORA_BUILD_ROOT chooses the build folder root (default: build).
set -uo pipefail
cd "$(dirname "$0")"
root=$(pwd)
./scripts/setup.sh || { echo "test.sh: set-up failed" >&2; exit 1; }

builds=("$@")
[ ${#builds[@]} -eq 0 ] && builds=(native fuzz win32 win64)
broot=${LUMORA_BUILD_ROOT:-build}
jobs=$(nproc)
failed=()

configure_and_build() {  # name, cmake args...
  local name=$1; shift
  cmake -S "$root" -B "$broot/$name" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >"$broot/$name.configure.log" 2>&1 \
    || { cat "$broot/$name.configure.log"; return 1; }
  cmake --build "$broot/$name" -j "$jobs" 2>&1 | grep -vE '^\[[0-9]+/[0-9]+\] ' || true
  [ "${PIPESTATUS[0]}" -eq 0 ]
}

mkdir -p "$broot"
for b in "${builds[@]}"; do
  echo "=== $b ==="
  case $b in
    native) args=() ;;
    fuzz)   args=(-DLUMORA_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
    win32)  args=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake") ;;
    win64)  args=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake") ;;
    *) echo "unknown build $b" >&2; exit 2 ;;
  esac
  if ! configure_and_build "$b" "${args[@]}"; then
    echo "test.sh: build $b failed" >&2; failed+=("$b (build)"); continue
  fi
  par=$jobs
  if ! ctest --test-dir "$broot/$b" --output-on-failure -j "$par"; then
    failed+=("$b")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "test.sh: FAILED: ${failed[*]}"
  exit 1
fi
echo "test.sh: all builds passed (${builds[*]})"

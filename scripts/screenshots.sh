#!/usr/bin/env bash
# Pictures of the configuration window for people: the window in each of its four languages
# and in the music and sync views, as the main window's Wine test draws them under Xvfb with
# the virtual modules, and the English window at 150 % display scale as the display-scale test
# draws it, converted into docs/window-*.png (the README shows the English ones).
#   scripts/screenshots.sh   (builds the 32-bit suite first, as ./test.sh lays it out)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
build=$(realpath -m "${LUMORA_BUILD_ROOT:-build}/win32")
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
rm -f "$build"/screenshots/main-*.bmp "$build"/screenshots/scale*.bmp
# The one test that draws every language and view; ctest starts and stops the Wine environment.
GTEST_FILTER='MainWindow.LanguageMenuRebuildsInPlaceAndEveryViewIsDrawn' \
  ctest --test-dir "$build" -R '^wine_mainwindowtests$' --output-on-failure >/dev/null
GTEST_FILTER='Dpi/DisplayScaleAt.WindowControlsAndTextTakeTheScaleInEveryLanguage/2' \
  ctest --test-dir "$build" -R '^wine_displayscaletests$' --output-on-failure >/dev/null
for name in En Cs Ct De music sync; do
  out=docs/window-$(echo "$name" | tr '[:upper:]' '[:lower:]').png
  convert "$build/screenshots/main-$name.bmp" "PNG24:$out"
  echo "$out"
done
convert "$build/screenshots/scale150-En.bmp" "PNG24:docs/window-en@150.png"
echo docs/window-en@150.png

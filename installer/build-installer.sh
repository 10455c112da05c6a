#!/usr/bin/env bash
# Builds the installer from the install image as it stands: the lists of files to install and
# to remove are made from the image each time, so the installer carries exactly its files and
# the uninstaller removes exactly those. Does nothing when neither the image nor the script
# changed since the installer was last built.
#   build-installer.sh MAKENSIS NSI IMAGE_DIR ICON SIDE_BITMAP VERSION OUT_FILE WORK_DIR
set -euo pipefail
makensis=$1; nsi=$2; image=$(cd "$3" && pwd); icon=$4; side=$5; version=$6; out=$7; work=$8
# The side picture at 200 % lies beside the 100 % one.
side200=${side%.bmp}@200.bmp
mkdir -p "$work" "$(dirname "$out")"

listing=$work/image-files.txt
(cd "$image" && find . -type f | LC_ALL=C sort) >"$listing.new"
if [ -f "$out" ] && cmp -s "$listing.new" "$listing" &&
   [ -z "$(find "$image" "$nsi" "$icon" "$side" "$side200" "$0" -newer "$out" -print -quit)" ]; then
  rm -f "$listing.new"
  exit 0
fi

# Names go into quoted NSIS strings: "$" is doubled; a quote or a line end cannot be written.
nsis_text() {
  case $1 in *'"'* | *$'\n'* | *'`'*) echo "build-installer: unusable file name: $1" >&2; exit 1 ;; esac
  printf '%s' "${1//\$/\$\$}"
}
# "./a/b" -> "a\b"; "." -> "".
winrel() { local p=${1#./}; [ "$p" = . ] && p=; printf '%s' "${p//\//\\}"; }

files=$work/install-files.nsh
removals=$work/remove-files.nsh
{
  echo "; Made by build-installer.sh from $image"
  # Each file goes into its folder: a SetOutPath wherever the folder changes.
  out_dir=
  while read -r f; do
    dir=${f%/*}
    if [ "$dir" != "$out_dir" ]; then
      rel=$(winrel "$dir")
      echo "SetOutPath \"\$INSTDIR${rel:+\\$(nsis_text "$rel")}\""
      out_dir=$dir
    fi
    echo "File \"$(nsis_text "$image/${f#./}")\""
  done <"$listing.new"
} >"$files.new"
{
  echo "; Made by build-installer.sh from $image"
  while read -r f; do
    echo "Delete /REBOOTOK \"\$INSTDIR\\$(nsis_text "$(winrel "$f")")\""
  done <"$listing.new"
  # Deepest folders first; a folder that holds anything not ours stays.
  (cd "$image" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while read -r dir; do
    echo "RMDir \"\$INSTDIR\\$(nsis_text "$(winrel "$dir")")\""
  done
} >"$removals.new"
mv "$files.new" "$files"; mv "$removals.new" "$removals"

# The resource version wants four numbers.
vi_version=$(echo "$version" | awk -F. '{ printf "%d.%d.%d.0", $1, $2, $3 }')
"$makensis" -V2 -INPUTCHARSET UTF8 -NOCD \
  -DVERSION="$version" -DVI_VERSION="$vi_version" -DICON="$icon" -DSIDE_BITMAP="$side" \
  -DSIDE_BITMAP_200="$side200" \
  -DINSTALL_FILES="$files" -DREMOVE_FILES="$removals" -DOUT_FILE="$out.tmp" "$nsi"
mv "$out.tmp" "$out"
mv "$listing.new" "$listing"

#!/usr/bin/env bash
# Starts the installer tests' Wine environment on a new prefix, so that nothing of ours is in
# it before the installer runs. Wine links the user's Desktop, Documents, Templates and the
# like to the Unix home folder, when the prefix is made and whenever a program first asks for
# one: every program of these tests runs with a home folder of the environment's own (the
# test's command sets it too), so nothing they do or look through reaches beyond it.
#   fresh-env.sh FOLDER
set -euo pipefail
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
mkdir -p "$1"
"$scripts/wine-env.sh" stop "$1" win32 >/dev/null 2>&1 || true
rm -rf "$1/wine" "$1/home"
mkdir "$1/home"
export HOME=$1/home
unset XDG_CONFIG_HOME XDG_DATA_HOME
exec "$scripts/wine-env.sh" start "$1" win32

#!/usr/bin/env bash
# Turns a UTF-8 language file of the repository into the shipped form: UTF-16LE with the
# byte-order mark FF FE and CRLF line ends, which the platform's profile reader takes as
# Unicode (without the mark it would read the local code page). Fails on invalid UTF-8 and
# then leaves no output behind.
#   make-lanfile.sh in.ini out.ini
set -euo pipefail
in=$1; out=$2
tmp=$(mktemp "$out.XXXXXX")
trap 'rm -f "$tmp"' EXIT
{
  printf '\xFF\xFE'
  # A UTF-8 mark would follow ours as a stray character; LF becomes CRLF, CRLF stays.
  perl -pe 's/^\xEF\xBB\xBF// if $. == 1; s/\r*\n\z/\r\n/' <"$in" | iconv -f UTF-8 -t UTF-16LE
} >"$tmp"
chmod 644 "$tmp"
mv -f "$tmp" "$out"

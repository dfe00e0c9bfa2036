#!/usr/bin/env bash
# Set-up, a build of the programs alone, a default installation on first use, then Kelodge itself;
# `./run.sh keldbfix` starts Keldbfix on the same installation instead. Other arguments go to the
# program started. The tests and benchmarks are built by ./test.sh and ./bench.sh.
#   KELODGE_HOME    where the installation lives (default: ~/.local/share/kelodge)
#   KELODGE_WINDIR  the settings folder holding Kelodge.ini (default: ~/.config/kelodge)
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
program=kelodge
if [ "${1:-}" = keldbfix ]; then
  program=keldbfix
  shift
fi
"$root/scripts/setup-deps"
"$root/scripts/build" kelodge keldbfix kelinstall
build="${KELODGE_BUILD_DIR:-$root/build}"
home="${KELODGE_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/kelodge}"
windir="${KELODGE_WINDIR:-${XDG_CONFIG_HOME:-$HOME/.config}/kelodge}"
export KELODGE_WINDIR="$windir"
if [ ! -f "$windir/Kelodge.ini" ]; then
  "$build/tools/kelinstall/kelinstall" --data "$root/data" --home "$home" --windir "$windir"
fi
if [ "$program" = keldbfix ]; then
  # Keldbfix asks for the file to work on, starting in the folder it was started in: the
  # installation's database folder.
  taxdata="$(sed -n 's/^TaxData=//p' "$windir/Kelodge.ini" | tail -n 1)"
  if [ -n "$taxdata" ] && [ -d "$taxdata" ]; then
    cd "$taxdata"
  fi
fi
exec "$build/src/programs/$program/$program" "$@"

#!/usr/bin/env bash
# Set-up, build, a default installation on first use, then Kelodge itself.
#   KELODGE_HOME    where the installation lives (default: ~/.local/share/kelodge)
#   KELODGE_WINDIR  the settings folder holding Kelodge.ini (default: ~/.config/kelodge)
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/setup-deps"
"$root/scripts/build"
build="${KELODGE_BUILD_DIR:-$root/build}"
home="${KELODGE_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/kelodge}"
windir="${KELODGE_WINDIR:-${XDG_CONFIG_HOME:-$HOME/.config}/kelodge}"
export KELODGE_WINDIR="$windir"
if [ ! -f "$windir/Kelodge.ini" ]; then
  "$build/tools/kelinstall/kelinstall" --data "$root/data" --home "$home" --windir "$windir"
fi
exec "$build/src/programs/kelodge/kelodge" "$@"

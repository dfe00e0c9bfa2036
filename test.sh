#!/usr/bin/env bash
# Set-up, build and every test. Windows run on Qt's offscreen platform, so no display is needed.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/setup-deps"
"$root/scripts/build"
export QT_QPA_PLATFORM=offscreen
# The tests make and remove thousands of small databases, each write waiting on the disk's flush;
# in a memory file system they wait on nothing. A small one (as in some containers) is not used.
shm_free_kb=$(df -Pk /dev/shm 2>/dev/null | awk 'NR == 2 { print $4 }' || true)
if [ -d /dev/shm ] && [ -w /dev/shm ] && [ "${shm_free_kb:-0}" -ge 1048576 ]; then
  TMPDIR="$(mktemp -d /dev/shm/kelodge-tests.XXXXXX)"
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
fi
cd "${KELODGE_BUILD_DIR:-$root/build}"
ctest --output-on-failure --parallel "${KELODGE_JOBS:-$(nproc)}" --timeout 300

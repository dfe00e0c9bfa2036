#!/usr/bin/env bash
# Set-up, build, then every benchmark of bench/, each printing its runs and the ratios it exists
# for, each with its spread; the ratios of all of them are repeated at the end. Extra arguments go
# to every benchmark program (such as --benchmark_repetitions=41). Run it on a quiet machine.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/setup-deps"
"$root/scripts/build"
export QT_QPA_PLATFORM=offscreen
build="${KELODGE_BUILD_DIR:-$root/build}"
summary="$(mktemp)"
out="$(mktemp)"
trap 'rm -f "$summary" "$out"' EXIT
status=0
for program in "$build"/bench/*/bench_*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  "$program" "$@" > "$out" 2>&1 || status=1
  cat "$out"
  # The ratio table is what follows the runs' report: keep it for the summary.
  sed -n '/^ratio (median/,$p' "$out" | tail -n +2 >> "$summary"
done
echo
echo "== every ratio"
cat "$summary"
exit $status

#!/usr/bin/env bash
# Set-up, build and every test. Windows run on Qt's offscreen platform, so no display is needed.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/setup-deps"
"$root/scripts/build"
export QT_QPA_PLATFORM=offscreen
cd "${KELODGE_BUILD_DIR:-$root/build}"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300

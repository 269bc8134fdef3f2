#!/usr/bin/env bash
# Draws the pictures of the windows into docs/ (offscreen, each over a fresh database).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
TULVANEX_BUILD="$PWD/$BUILD_DIR" "$BUILD_DIR/tests/screenshots/tulvanex-screenshots" docs

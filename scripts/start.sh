#!/usr/bin/env bash
# Sets everything up, builds, creates the database when missing and starts the suite
# on the embedded engine.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
root="$BUILD_DIR/dist"
if [ ! -f "$root/Data/Tulvanex.gdb" ]; then
  "$root/tools/tulvanex-createdb" "$root/Data/Tulvanex.gdb"
fi
exec "$root/Tulvanex"

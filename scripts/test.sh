#!/usr/bin/env bash
# Sets everything up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}

# The server tests need a Firebird server on loopback; started here, stopped after.
password=$(./scripts/firebird_server.sh start || true)
export TULVANEX_FB_SERVER_PASSWORD="$password"
trap './scripts/firebird_server.sh stop' EXIT

ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"

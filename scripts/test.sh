#!/usr/bin/env bash
# Sets everything up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

# Every tracked C++ file is formatted with the repository's .clang-format.
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

# The benchmarks are built too (not run), so that they keep compiling.
./scripts/build.sh -DTULVANEX_BENCH=ON
BUILD_DIR=${BUILD_DIR:-build}

# The spreadsheet check fails, not skips, when LibreOffice is missing.
export TULVANEX_REQUIRE_LIBREOFFICE=1
# The server tests need a Firebird server on loopback: the tests run with one of their own,
# on a port and with a state file of their own, stopped afterwards. With the password set
# they fail, not skip, when the server does not answer.
./scripts/firebird_server.sh run ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"

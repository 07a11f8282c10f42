#!/usr/bin/env bash
# Builds the project with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ (or $KEP_ASAN_BUILD_DIR) and runs the whole test suite
# there. Any memory error or undefined behaviour fails its test; leaks fail
# too, except the few inside Qt that lsan-qt.supp names. Not part of CI: on
# an 8-core machine with 8 jobs a build from an empty cache took about 15
# minutes and the suite 16 to 19 (README, "Sanitizer run").
#
#   scripts/sanitize.sh [ctest arguments...]
#
# KEP_ASAN_JOBS (default 4) sets the parallel build jobs and tests,
# KEP_ASAN_TIMEOUT (default 1800) each test's time limit in seconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KEP_ASAN_BUILD_DIR:-$root/build-asan}
jobs=${KEP_ASAN_JOBS:-4}
timeout=${KEP_ASAN_TIMEOUT:-1800}

sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
    -DCMAKE_C_FLAGS="$sanitizers" -DCMAKE_CXX_FLAGS="$sanitizers" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_PROJECT_INCLUDE="$root/scripts/sanitize-timeouts.cmake" \
    -DKEP_SANITIZE_TIMEOUT="$timeout" >/dev/null
cmake --build "$build" -j "$jobs"

# The variables reach every test and every program a test starts, so a
# child's exit code is its own unless it has an error of its own. The
# allocation stacks come from the fast unwinder (the full one makes the
# suite ten times slower); Qt is built without frame pointers, so a stack
# that starts inside Qt often ends at the Qt function that allocated, and
# the suppressions name those functions. QtTest's own limit per test
# function is raised with ctest's.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export QTEST_FUNCTION_TIMEOUT=$((timeout * 1000))
# Without a session bus, libdbus tries to start one on the X display at
# Qt's first D-Bus call under xcb and leaks what that attempt allocated (a
# leak inside libdbus). Nothing of ours uses D-Bus: where no bus is set,
# Qt is told there is none.
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-disabled:}
# Under xcb Qt loads its GLX integration, and Mesa's driver leaks what it
# allocates once at its start (a leak inside Mesa, seen with a bare Qt
# window). The client paints its widgets without OpenGL: the real-display
# tests run without the integration.
export QT_XCB_GL_INTEGRATION=${QT_XCB_GL_INTEGRATION:-none}
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-qt.supp:print_suppressions=0"
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout "$timeout" "$@"

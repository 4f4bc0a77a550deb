#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up the machine if needed, builds Harrowlane desk with its tests and runs the whole suite:
# first as the desk ships, then the display-free tests of the desk built without its X11 and
# Wayland parts, then the suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
# Independent tests run side by side; each X or Wayland session has a display of its own.
#
#   tools/run-tests.sh [--release-only] [CTEST ARGUMENTS...]
#
# --release-only leaves out the sanitizer build; ctest's own arguments (-R, -E, ...) pick tests.
# Each stage says how long it took, and each suite how many tests ran. With CI=true a test that
# cannot run on the machine fails, and a suite in which any test was skipped fails.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cores=$(nproc)
sanitizers=true
if [ "${1:-}" = --release-only ]; then
  sanitizers=false
  shift
fi

setup_pid="" asan_pid=""
stage_start=$SECONDS
stage_done() {
  echo "run-tests: $1 took $((SECONDS - stage_start)) s"
  stage_start=$SECONDS
}
# count_in REPORT NAME: a count (tests, failures, skipped) from ctest's JUnit report.
count_in() {
  tr -s '\n\t' '  ' <"$1" | grep -o -m1 '<testsuite [^>]*' | grep -o " $2=\"[0-9]*\"" | grep -o '[0-9]\+' || echo 0
}
# run_suite PRESET [CTEST ARGUMENTS...]: the tests of the preset's build, with how many ran.
run_suite() {
  local preset=$1 report status=0 tests skipped failed
  shift
  report=$(mktemp)
  ctest --preset "$preset" --output-junit "$report" "$@" || status=$?
  tests=$(count_in "$report" tests) skipped=$(count_in "$report" skipped) failed=$(count_in "$report" failures)
  rm -f "$report"
  echo "run-tests: $preset on Debian $(cat /etc/debian_version), Qt $(qtpaths6 --query QT_VERSION):" \
       "$((tests - skipped)) of $tests tests ran, $failed failed, $skipped skipped"
  [ "$status" -eq 0 ] || exit "$status"
  if [ "${CI:-}" = true ] && [ "$skipped" -ne 0 ]; then
    echo "run-tests: in CI no test may be skipped" >&2
    exit 1
  fi
}
# Whatever ends the run, no build is left running behind it, and a package install is let finish.
finish() {
  [ -z "$asan_pid" ] || { kill -TERM -- "-$asan_pid" 2>/dev/null || true; wait "$asan_pid" 2>/dev/null || true; }
  [ -z "$setup_pid" ] || wait "$setup_pid" 2>/dev/null || true
}
trap finish EXIT

# The packages that building needs come first; those that only the tests need install while the
# desk builds (setup.sh says "build" once it can start), and all are there before any test starts.
exec {setup_out}< <("$root/tools/setup.sh" build-first)
setup_pid=$!
read -r -u "$setup_out" ready || true
exec {setup_out}<&-
if [ "${ready:-}" != build ]; then
  status=0; wait "$setup_pid" || status=$?; setup_pid=""
  echo "run-tests: setting up the machine failed (status $status)" >&2
  exit 1
fi
stage_done "setting up what building needs"

# The presets (CMakePresets.json) build only what the tests run, as quickly as they can; the
# benchmark's programs and the screenshot renderer are left out (tools/run-bench.sh and
# tools/screenshots.sh build them).
cd "$root"
cmake --preset tests >/dev/null
cmake --build --preset tests
stage_done "the release build"
status=0; wait "$setup_pid" || status=$?; setup_pid=""
[ "$status" -eq 0 ] || { echo "run-tests: installing the tests' packages failed (status $status)" >&2; exit 1; }
stage_done "waiting for the tests' packages"
# QML the tools cannot read is QML that is not compiled ahead of time: anything qmllint says
# fails, whatever level its version gives it (some versions only inform, and exit with success).
lint_status=0
lint=$(cmake --build --preset tests --target all_qmllint 2>&1) || lint_status=$?
if [ "$lint_status" -ne 0 ] || grep -Eq '^(Warning|Info|Error): ' <<<"$lint"; then
  echo "$lint"
  echo "run-tests: qmllint has something to say about the desk's QML" >&2
  exit 1
fi
stage_done "qmllint"

# The release tests wait on timers and X servers as much as they compute: the sanitizer build
# takes the time they leave idle, and only that (the scheduler's idle class, in a process group
# of its own), until they are done.
if [ "$sanitizers" = true ]; then
  setsid chrt --idle 0 bash -c 'cmake --preset asan >/dev/null && cmake --build --preset asan' >/dev/null 2>&1 &
  asan_pid=$!
fi
# A few more tests than cores.
run_suite tests --parallel $((cores + 2)) "$@"
stage_done "the release tests"
# The desk as it builds where Qt has neither X11 nor Wayland (Windows, macOS): configured without
# those parts, nothing of them looked for; its library and display-free tests built and run. Left
# out when ctest's arguments pick tests.
if [ $# -eq 0 ]; then
  cmake --preset portable >/dev/null
  cmake --build --preset portable
  run_suite portable --parallel "$cores"
  stage_done "the build without X11 and Wayland"
fi
[ "$sanitizers" = true ] || exit 0
# Then the sanitizer build goes on at the usual priority, from where it has got to.
kill -TERM -- "-$asan_pid" 2>/dev/null || true
wait "$asan_pid" 2>/dev/null || true
asan_pid=""
cmake --preset asan >/dev/null
cmake --build --preset asan
stage_done "the rest of the sanitizer build"
# Under the sanitizers the tests compute: one per core, the longest first.
run_suite asan --parallel "$cores" "$@"
stage_done "the sanitizer tests"

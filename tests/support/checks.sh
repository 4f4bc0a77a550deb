# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by every shell test: how it fails, saying why and what the programs it ran printed, and
# how it says that this machine cannot run it.

# skip WHY: this machine lacks what the test needs. On a developer's machine the test is reported
# as skipped (status 77, ctest's SKIP_RETURN_CODE); in CI (CI=true), whose machine tools/setup.sh
# gives everything the tests need, it fails, so that a skip can never pass for a pass there.
skip() {
  if [ "${CI:-}" = true ]; then
    echo "cannot run here: $*; in CI that fails the test"
    exit 1
  fi
  echo "skipped: $*"
  exit 77
}
# needs TOOL...: skips unless every tool is on the PATH.
needs() {
  local tool
  for tool in "$@"; do command -v "$tool" >/dev/null || skip "$tool missing"; done
}

# shown_on_failure LABEL FILE: fail prints the last lines of FILE, when it holds any, under LABEL.
failure_logs=()
shown_on_failure() { failure_logs+=("$1" "$2"); }
# fail WHY...: ends the test as failed.
fail() {
  local i
  echo "$*"
  for ((i = 0; i < ${#failure_logs[@]}; i += 2)); do
    [ -s "${failure_logs[i + 1]}" ] || continue
    echo "--- ${failure_logs[i]}:"
    tail -n 60 "${failure_logs[i + 1]}"
  done
  exit 1
}

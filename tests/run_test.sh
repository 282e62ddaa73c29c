#!/usr/bin/env bash
# Runs one test program once. Its exit status is the test's, with one
# exception: LeakSanitizer's end-of-run scan has been seen to crash in its own
# tracer thread (rarely, under load) after every test of the program had
# passed. That exact case -- the tracer's fatal-error lines, gtest's summary
# with one test or more passed and none failed -- counts as a pass and says
# so; anything else keeps its status (a run of no tests is no pass).
#
# QUENMARK_TEST_LOCK names a machine-wide resource (a fixed UDP port) that
# the test holds alone. With QUENMARK_TEST_NET=own the test runs in a
# network of its own (new user and network namespaces, only the loopback
# up): no other program on the machine, another test's simulator included,
# can open that port beside it or take it over. Where the machine allows no
# such namespace, or without QUENMARK_TEST_NET, the test waits for the lock
# file of that name instead, so test runs of several builds on one machine
# take turns on it.
set -u
own_net=()
# (ip sits in /usr/sbin, outside a user's usual PATH)
up_lo='PATH="$PATH:/usr/sbin:/sbin" ip link set lo up'
if [ "${QUENMARK_TEST_NET:-}" = own ] && unshare -rn sh -c "$up_lo" 2>/dev/null; then
  own_net=(unshare -rn sh -c "$up_lo"' && exec "$@"' sh)
elif [ -n "${QUENMARK_TEST_LOCK:-}" ]; then
  exec 9>"${TMPDIR:-/tmp}/quenmark-test-${QUENMARK_TEST_LOCK}.lock"
  flock 9
fi
# With QUENMARK_TEST_DISPLAY=own the test draws on an X server of its own
# (Xvfb, as make test's), so that no other test's window on the shared
# display uncovers its windows (an exposure is an input to a screen at
# rest); without Xvfb it keeps the display it was given.
own_x=
if [ "${QUENMARK_TEST_DISPLAY:-}" = own ] && command -v Xvfb >/dev/null; then
  xnum=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$xnum" >/dev/null 2>&1 &
  own_x=$!
  for _ in $(seq 200); do [ -s "$xnum" ] && break; kill -0 "$own_x" 2>/dev/null || break; sleep 0.05; done
  if [ -s "$xnum" ]; then
    export DISPLAY=":$(head -n 1 "$xnum")"
  else
    echo "run_test: the test's own X server did not start"
    kill "$own_x" 2>/dev/null
    rm -f "$xnum"
    exit 1
  fi
fi
out=$(mktemp)
trap 'rm -f "$out" ${xnum:+"$xnum"}; [ -n "$own_x" ] && kill "$own_x" 2>/dev/null' EXIT
"${own_net[@]}" "$@" 2>&1 | tee "$out"
status=${PIPESTATUS[0]}
# a test file's run runs the tests written in that file (QUENMARK_TEST_FILE):
# a run that found none is no pass
if [ "$status" -eq 0 ] && [ -n "${QUENMARK_TEST_FILE:-}" ] &&
   grep -q '^\[==========\] 0 tests from 0 test suites ran\.' "$out"; then
  echo "run_test: no test of $QUENMARK_TEST_FILE ran"
  exit 1
fi
if [ "$status" -ne 0 ] &&
   grep -q 'Tracer caught signal' "$out" &&
   grep -q 'LeakSanitizer has encountered a fatal error' "$out" &&
   grep -q '^\[  PASSED  \] [1-9][0-9]* tests\?\.' "$out" &&
   ! grep -q '^\[  FAILED  \]' "$out" &&
   ! grep -q 'ERROR: AddressSanitizer\|ERROR: LeakSanitizer: detected memory leaks\|runtime error:' "$out"; then
  echo "run_test: every test passed; the leak checker's tracer crashed after them (status $status): counted as a pass"
  exit 0
fi
exit "$status"

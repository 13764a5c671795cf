#!/usr/bin/env bash
# Runs the program that leaks on purpose under the leak checker with the given suppressions
# and passes only when both of its leaks are reported, each with the function that leaked.
# usage: expect_leak_report.sh PROGRAM SUPPRESSIONS
set -uo pipefail
program=$1
suppressions=$2
report=$(QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
         LSAN_OPTIONS=suppressions=$suppressions:print_suppressions=0 "$program" 2>&1)
status=$?
fail() {
  echo "$1"
  echo "--- leak checker output:"
  echo "$report"
  exit 1
}
[ "$status" -ne 0 ] || fail "the leaking program ended with status 0: its leaks went unreported"
grep -Eq "in (LeakyWindow::)?LeakInSlot.* .*leaking_slot.cpp" <<<"$report" || fail "the leak in the slot is not reported"
grep -Eq "in (LeakyWindow::)?customEvent.* .*leaking_slot.cpp" <<<"$report" ||
  fail "the leak in the event handler is not reported"
echo "both leaks reported"

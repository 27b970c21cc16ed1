#!/bin/sh
# Runs every fuzz target of a fuzz build for the given number of seconds each, starting
# from the committed corpus; new inputs go to BUILD/corpus/<target>, not into the tree.
# Box texts on standard error are dropped (-close_fd_mask=2); sanitizer reports still show.
set -e
build=${1:?usage: tests/fuzz/run.sh BUILD_DIR [SECONDS]}
seconds=${2:-600}
here=$(cd "$(dirname "$0")" && pwd)
for target in ${PM_FUZZ_TARGETS:-fuzz_unpack fuzz_armour fuzz_newdes fuzz_packet}; do
  mkdir -p "$build/corpus/$target"
  echo "== $target for $seconds s"
  "$build/bin/$target" -max_total_time="$seconds" -max_len=8192 -close_fd_mask=2 \
    -print_final_stats=1 "$build/corpus/$target" "$here/corpus/$target"
done

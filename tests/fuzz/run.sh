#!/bin/sh
# Runs every fuzz target of a fuzz build for the given number of seconds each, starting
# from the committed corpus; new inputs go to BUILD/corpus/<target>, not into the tree.
# Box texts on standard error are dropped (-close_fd_mask=2); sanitizer reports still show.
set -e
build=${1:?usage: tests/fuzz/run.sh BUILD_DIR [SECONDS]}
seconds=${2:-600}
here=$(cd "$(dirname "$0")" && pwd)
all="fuzz_unpack fuzz_armour fuzz_newdes fuzz_packet fuzz_config fuzz_areas_krn fuzz_areas_bb2 fuzz_lastread
fuzz_twit fuzz_subtopic fuzz_flsearch fuzz_help fuzz_custom_menu fuzz_nodelist fuzz_userlist fuzz_kdata fuzz_b7d
fuzz_tear_origin fuzz_macro fuzz_check_lastread fuzz_nntp"
for target in ${PM_FUZZ_TARGETS:-$all}; do
  mkdir -p "$build/corpus/$target"
  echo "== $target for $seconds s"
  "$build/bin/$target" -max_total_time="$seconds" -max_len=8192 -close_fd_mask=2 \
    -print_final_stats=1 "$build/corpus/$target" "$here/corpus/$target"
done

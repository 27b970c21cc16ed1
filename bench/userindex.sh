#!/bin/sh
# ulmake on a 25 MB FIDOUSER.LST against reading the same file with cat, in the same run.
# Arguments: the build directory and the directory of its programs.
set -e
bin=$(cd "${2:?usage: userindex.sh BUILD_DIR BIN_DIR}" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin/mknodelist" "$dir" --nodes 10 --userlist-mb 25
cd "$dir"
cat FIDOUSER.LST > /dev/null   # into the page cache for both
# Blocks of runs of each, taken in turn, so that other work on the machine weighs on both
# alike; the ratio is that of the median blocks.
rounds=5
runs=10
now() { date +%s%N; }
cats=""
ulmakes=""
r=0
while [ $r -lt $rounds ]; do
  t0=$(now)
  i=0; while [ $i -lt $runs ]; do cat FIDOUSER.LST > /dev/null; i=$((i + 1)); done
  t1=$(now)
  # An empty index is stale, so every run builds it anew (no extra process in the loop).
  i=0; while [ $i -lt $runs ]; do : > FIDOUSER.IDX; "$bin/ulmake" > /dev/null; i=$((i + 1)); done
  t2=$(now)
  cats="$cats $((t1 - t0))"
  ulmakes="$ulmakes $((t2 - t1))"
  r=$((r + 1))
done
size=$(wc -c < FIDOUSER.LST)
median() { printf '%s\n' $1 | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
awk -v c="$(median "$cats")" -v u="$(median "$ulmakes")" -v r=$runs -v s="$size" 'BEGIN {
  printf "list %.1f MB: cat %.2f ms, ulmake %.2f ms per run (median of 5 blocks of %d); ulmake/cat ratio %.2f (target <= 2.0, goal 1.5)\n",
         s / 1048576, c / r / 1e6, u / r / 1e6, r, u / c }'

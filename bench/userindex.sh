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
runs=10
now() { date +%s%N; }
t0=$(now)
i=0; while [ $i -lt $runs ]; do cat FIDOUSER.LST > /dev/null; i=$((i + 1)); done
t1=$(now)
# An empty index is stale, so every run builds it anew (no extra process in the loop).
i=0; while [ $i -lt $runs ]; do : > FIDOUSER.IDX; "$bin/ulmake" > /dev/null; i=$((i + 1)); done
t2=$(now)
size=$(wc -c < FIDOUSER.LST)
awk -v c=$((t1 - t0)) -v u=$((t2 - t1)) -v r=$runs -v s="$size" 'BEGIN {
  printf "list %.1f MB: cat %.2f ms, ulmake %.2f ms per run; ulmake/cat ratio %.2f\n",
         s / 1048576, c / r / 1e6, u / r / 1e6, u / c }'

#!/bin/sh
# Instructions for packing the 60 KB vector once (the whole lzhuf_pack run), from callgrind.
build=${1:?usage: bench/lzhuf.sh BUILD_DIR BIN_DIR}
bin=${2:-$build/bin}
if ! command -v valgrind >/dev/null 2>&1; then
  echo "valgrind missing: no instruction count"
  exit 0
fi
out="$build/callgrind.lzhuf_pack"
valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='lzhuf_pack*' \
  "$bin/bench_lzhuf" --pack-once >/dev/null 2>&1 || { echo "callgrind run failed"; exit 1; }
ir=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }')
echo "pack long60000 under callgrind: $ir instructions, $((ir / 60000)) per input byte"

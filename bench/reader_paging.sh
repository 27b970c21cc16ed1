#!/bin/sh
# Instructions of one page key (view_page_key) at the first and at the last page of a
# 65,000-byte message, from callgrind: with the line table a page costs the same wherever
# it is.
build=${1:?usage: bench/reader_paging.sh BUILD_DIR BIN_DIR}
bin=${2:-$build/bin}
if ! command -v valgrind >/dev/null 2>&1; then
  echo "valgrind missing: no instruction count"
  exit 0
fi
count() {
  out="$build/callgrind.reader_$1"
  valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='view_page_key*' \
    "$bin/bench_reader_paging" --one "$1" >/dev/null 2>&1 || { echo "callgrind run failed" >&2; exit 1; }
  callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }'
}
first=$(count pgdn-first) || exit 1
last=$(count pgdn-last) || exit 1
up2=$(count pgup-second) || exit 1
uplast=$(count pgup-last) || exit 1
echo "PgDn to page 2:   $first instructions"
echo "PgDn to page 52:  $last instructions ($(awk "BEGIN { printf \"%.2f\", $last / $first }") x page 2)"
echo "PgUp from page 2: $up2 instructions"
echo "PgUp from page 52: $uplast instructions ($(awk "BEGIN { printf \"%.2f\", $uplast / $up2 }") x page 2)"

#!/bin/sh
# Instructions of typing 6,000 and 60,000 characters into the internal editor, and of
# re-flowing the whole typed text, from callgrind: ten times the text within twelve times
# the cost.
build=${1:?usage: bench/editor.sh BUILD_DIR BIN_DIR}
bin=${2:-$build/bin}
if ! command -v valgrind >/dev/null 2>&1; then
  echo "valgrind missing: no instruction count"
  exit 0
fi
count() {
  out="$build/callgrind.editor_$1_$2"
  valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect="*$1_run*" \
    "$bin/bench_editor" --one "$1" "$2" >/dev/null 2>&1 || { echo "callgrind run failed" >&2; exit 1; }
  callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }'
}
status=0
for what in typing reflow; do
  small=$(count $what 6000) || exit 1
  large=$(count $what 60000) || exit 1
  ratio=$(awk "BEGIN { printf \"%.2f\", $large / $small }")
  echo "$what 6,000 characters:  $small instructions"
  echo "$what 60,000 characters: $large instructions ($ratio x; at most 12)"
  awk "BEGIN { exit !($large / $small <= 12) }" || status=1
done
exit $status

#!/bin/sh
# b7e and b7d against uuencode and uudecode of GNU sharutils on the same 20 MB random file,
# best of five runs each. Prints each time and the ratio (ours / sharutils; below 1 is faster).
set -e
bin=${2:?usage: uucode.sh BUILD_DIR BIN_DIR}
bin=$(cd "$bin" && pwd)
for p in uuencode uudecode; do
  command -v $p >/dev/null || { echo "uucode: $p (sharutils) is not installed"; exit 1; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM
cd "$tmp"
mkdir dec
head -c 20971520 /dev/urandom > data.bin

# Best wall-clock time of five runs of a shell command, in milliseconds.
best_ms() {
  best=
  for i in 1 2 3 4 5; do
    t0=$(date +%s%N)
    sh -c "$1"
    t1=$(date +%s%N)
    t=$(( (t1 - t0) / 1000000 ))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}

report() {
  awk -v what="$1" -v ours="$2" -v theirs="$3" 'BEGIN {
    if (theirs < 1) theirs = 1
    printf "%-34s %6d ms vs %6d ms  ratio %.2f\n", what, ours, theirs, ours / theirs }'
}

uuencode_ms=$(best_ms "uuencode data.bin data.bin > data.uue")
b7e_ms=$(best_ms "'$bin/b7e' data.bin")
uudecode_ms=$(best_ms "uudecode -o dec/uu.bin data.uue")
b7d_ms=$(best_ms "cd dec && '$bin/b7d' ../data.b7e")
cmp -s data.bin dec/uu.bin && cmp -s data.bin dec/data.bin || { echo "uucode: decoded file differs"; exit 1; }
b7d_uu_ms=$(best_ms "cd dec && '$bin/b7d' ../data.uue")
cmp -s data.bin dec/data.bin || { echo "uucode: decoded file differs"; exit 1; }

report "b7e / uuencode (encode)" "$b7e_ms" "$uuencode_ms"
report "b7d / uudecode (own formats)" "$b7d_ms" "$uudecode_ms"
report "b7d / uudecode (sharutils text)" "$b7d_uu_ms" "$uudecode_ms"

#!/usr/bin/env bash
# Runs fuzz targets built by `make fuzz` for a while each, seeded from fuzz/corpus/<target>/ and
# from the data set the build compiled. Usage: fuzz/run.sh [SECONDS] [TARGET...] (default: 60 s,
# every target). New inputs go to build-fuzz/corpus/<target>/, findings to build-fuzz/findings/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for binary in "$build"/fuzz/fuzz_*; do targets+=("${binary##*/fuzz_}"); done
fi

# The data set's text files (ITX files, catalogue, build configuration), each at most 64 KB.
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/data" "$seeds/customize"
find "$build/data" -type f -size -64k -exec grep -Il . {} + | while read -r file; do
  cp "$file" "$seeds/data/$(echo "${file#"$build"/data/}" | tr / _)"
done
cp "$build/data/customize.dat" "$seeds/customize/"

status=0
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  dirs=("$corpus")
  [ -d "$root/fuzz/corpus/$target" ] && dirs+=("$root/fuzz/corpus/$target")
  case "$target" in
    itx | json) dirs+=("$seeds/data") ;;
    config) dirs+=("$seeds/customize") ;;
  esac
  dict=()
  [ -f "$root/fuzz/$target.dict" ] && dict=(-dict="$root/fuzz/$target.dict")
  echo "== $target: ${seconds} s"
  if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -use_value_profile=1 -print_final_stats=1 "${dict[@]}" \
    -artifact_prefix="$findings/" "${dirs[@]}" >"$findings/log.txt" 2>&1; then
    status=1
  fi
  grep -E "^stat::(number_of_executed_units|peak_rss_mb)|^SUMMARY|runtime error|^==[0-9]+==ERROR|Test unit written" \
    "$findings/log.txt" || true
  # A target that stops on one of its seeds, or only replays them, fuzzes nothing.
  inputs=$(find "${dirs[@]}" -type f | wc -l)
  units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$findings/log.txt" | tail -1)
  if [ -z "$units" ] || [ "$units" -le "$inputs" ]; then
    echo "== $target ran ${units:-no} inputs for its $inputs seeds: it did not go on to fuzz"
    status=1
  fi
done
exit $status

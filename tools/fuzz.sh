#!/usr/bin/env bash
# Builds the fuzz targets in build-fuzz (clang, libFuzzer, address and
# undefined-behaviour sanitizers) and runs each for SECONDS seconds.
#   tools/fuzz.sh [SECONDS]        default 60 per target
#   PELIX_FUZZ_ONLY=NAME tools/fuzz.sh ...   one target only
# Exits non-zero on the first finding (crash, leak, timeout, out of memory,
# sanitizer report) and prints where libFuzzer wrote the input. Installs
# nothing: ./test installs clang and its runtime.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build-fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELIX_FUZZ=ON -DPELIX_SANITIZE=ON -DPELIX_BENCH=OFF \
  >"$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" --target pelix_fuzzers -j "$(nproc)"

data=${PELIX_SHARED_DATA:-$(cd .. && pwd)/shared/data}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Extra seeds cut from the real files at run time, never kept in the
# repository: chunks of whole lines no longer than the target's input limit,
# at most 24 per file, spread over the file.
cut_seeds() { # cut_seeds OUT_DIR MAX_LEN FILE...
  local out=$1 max=$2
  shift 2
  local file tmp
  for file in "$@"; do
    [ -f "$file" ] || continue
    tmp=$(mktemp -d)
    split -C "$max" -a 4 -d "$file" "$tmp/c"
    local chunks=("$tmp"/c*) step i=0
    step=$(( (${#chunks[@]} + 23) / 24 ))
    for ((i = 0; i < ${#chunks[@]}; i += step)); do
      cp "${chunks[$i]}" "$out/$(basename "$file")-$i"
    done
    rm -rf "$tmp"
  done
}

# Seeds for the pattern target: the line pattern, a null, a real line.
line_seeds() { # line_seeds OUT_DIR FILE...
  local out=$1 n=0 line
  shift
  for file in "$@"; do
    [ -f "$file" ] || continue
    while IFS= read -r line; do
      printf '(.*)([!:]) ?(s([0-9]+))?( .*)?$\0%s\n' "$line" >"$out/line-$n"
      n=$((n + 1))
    done < <(awk 'NR % 500 == 1' "$file" | head -n 20)
  done
}

# Seeds for the line target: real lines, cut to the parsed length.
real_line_seeds() { # real_line_seeds OUT_DIR FILE...
  local out=$1 n=0 line
  shift
  for file in "$@"; do
    [ -f "$file" ] || continue
    while IFS= read -r line; do
      printf '%s' "${line:0:255}" >"$out/line-$n"
      n=$((n + 1))
    done < <(awk 'NR % 500 == 1' "$file" | head -n 20)
  done
}

make_seeds() { # make_seeds TARGET MAX_LEN OUT_DIR
  local target=$1 max=$2 out=$3
  rm -rf "$out"
  mkdir -p "$out"
  shopt -s nullglob
  case "$target" in
    fuzz_newsrc_loader) cut_seeds "$out" "$max" "$data"/*.newsrc ;;
    fuzz_insert_fold) cut_seeds "$out" "$max" "$data"/*.groups ;;
    fuzz_pattern) line_seeds "$out" "$data"/*.newsrc ;;
    fuzz_newsrc_line) real_line_seeds "$out" "$data"/*.newsrc ;;
    fuzz_search)
      # Steps (see fuzz/fuzz_search.cpp): a list, then searches from the
      # table, expands, collapses and refreshes; and real names as typed
      # searches.
      printf '\x00\x05\x00\x07\x00\x05\x02\x04\x07\x00\x03\x01' >"$out/steps-builtin"
      printf '\x01\x05\x00\x07\x00\x05\x00\x07\x00\x06\x07\x07\x03\x03\x00' >"$out/steps-folded"
      printf '\x01\x05\x0e\x07\x00\x07\x01\x05\x0f\x04\x02\x05\x03\x01' >"$out/steps-hyphens"
      local n=0 name
      while IFS= read -r name; do
        printf '\x01\x39%s' "${name:0:8}" >"$out/name-$n"
        n=$((n + 1))
      done < <(awk 'NR % 3000 == 1' "$data"/*.groups 2>/dev/null | head -n 16)
      ;;
  esac
  shopt -u nullglob
}

failed=()
# The list comes on descriptor 3, so that nothing in the loop that reads
# standard input can swallow the targets that follow.
while read -r target max_len <&3; do
  [ -n "$target" ] || continue
  if [ -n "${PELIX_FUZZ_ONLY:-}" ] && [ "$target" != "$PELIX_FUZZ_ONLY" ]; then continue; fi
  # Absolute paths: the targets change directory while they run, and a
  # finding can be written from another thread meanwhile.
  run="$PWD/$build/fuzz-run/$target"
  mkdir -p "$run/corpus" "$run/artifacts"
  make_seeds "$target" "$max_len" "$run/seeds"
  echo "== $target: ${seconds}s, inputs up to $max_len bytes"
  # The first corpus folder, in the build, receives what the run finds; the
  # repository's seeds and the real-data seeds are only read.
  if "$PWD/$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$run/artifacts/" \
    "$run/corpus" "$PWD/fuzz/corpus/$target" "$run/seeds" >"$run/log" 2>&1; then
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "$run/log" | tr '\n' ' '
    echo
  else
    echo "FINDING in $target (full log: $run/log):"
    grep -E 'ERROR:|SUMMARY:|FUZZ CHECK FAILED|runtime error' "$run/log" | head -n 10 || true
    grep -E 'Test unit written to' "$run/log" || true
    failed+=("$target")
  fi
done 3<"$build/fuzz/fuzzers.txt"

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz findings in: ${failed[*]}"
  exit 1
fi
echo "fuzz: no findings"

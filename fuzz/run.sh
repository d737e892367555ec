#!/usr/bin/env bash
# Builds every fuzz target and runs them all at once, each for a bounded time.
#
#   fuzz/run.sh [seconds-per-target [target ...]]
#
# Seconds default to 30; without targets every one runs. Each target starts from its committed
# seeds in fuzz/corpus/<target>/ and keeps what it finds in <build>/fuzz-corpus/<target>/, so a
# later run goes on from there (the committed seeds are never changed). The run fails when any
# target finds a crash, a sanitizer report, a leak or an input that takes longer than one second:
# the input lands in <build>/fuzz-artifacts/ and the end of the target's log is shown.
#
# Environment: VX_FUZZ_BUILD (build directory, default build-fuzz), CXX (default clang++),
# VX_FUZZ_JOBS (targets run at the same time, default all), VX_BUILD_JOBS (compile jobs, default
# one per processor), TMPDIR (where the targets write their files, default /dev/shm where it
# exists, else /tmp).
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=${1:-30}
shift || true
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: fuzz/run.sh [seconds-per-target [target ...]]" >&2
  exit 2
fi

build=${VX_FUZZ_BUILD:-build-fuzz}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
cxx=${CXX:-clang++}

echo "== building the fuzz targets in $build"
mkdir -p "$build"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DVX_FUZZ=ON -DVX_TESTS=OFF \
  -DVX_WERROR=ON >"$build/fuzz-configure.log" 2>&1 || { cat "$build/fuzz-configure.log"; exit 1; }
cmake --build "$build" --target fuzz_all -j "${VX_BUILD_JOBS:-$(nproc)}" >"$build/fuzz-build.log" 2>&1 ||
  { tail -n 50 "$build/fuzz-build.log"; exit 1; }

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for seeds in "$root"/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

# The targets write their files in a scratch folder of $TMPDIR. The file-replacing routine syncs
# every complete file to the disk before it renames it; two dozen targets doing so at once on a
# real disk make a sync outlast the one-second limit for an input, so the folders go on the
# machine's memory file system where there is one (there a sync costs nothing).
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

logs="$build/fuzz-logs"
artifacts="$build/fuzz-artifacts"
mkdir -p "$logs" "$artifacts"
jobs=${VX_FUZZ_JOBS:-${#targets[@]}}

echo "== running ${#targets[@]} targets for ${seconds} s each, $jobs at a time"
# Each target writes its exit status beside its log.
run_target() {
  local t=$1
  local bin="$build/bin/$t"
  rm -f "$artifacts/$t-"* "$logs/$t.status"
  if [ ! -x "$bin" ]; then
    echo "no fuzz target $t" >"$logs/$t.log"
    echo 1 >"$logs/$t.status"
    return
  fi
  mkdir -p "$build/fuzz-corpus/$t"
  "$bin" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -close_fd_mask=3 \
    -print_final_stats=1 -artifact_prefix="$artifacts/$t-" \
    "$build/fuzz-corpus/$t" "$root/fuzz/corpus/$t" >"$logs/$t.log" 2>&1
  echo $? >"$logs/$t.status"
}

running=0
for t in "${targets[@]}"; do
  run_target "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

failed=0
passed_count=0
failed_count=0
for t in "${targets[@]}"; do
  status=$(cat "$logs/$t.status" 2>/dev/null || echo 1)
  found=$(ls "$artifacts/$t-"* 2>/dev/null | head -n 1)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$logs/$t.log" | grep -o '[0-9]*$')
  if [ "$status" -ne 0 ] || [ -n "$found" ]; then
    failed=1
    failed_count=$((failed_count + 1))
    echo "FAIL $t (exit $status${found:+, input $found})"
    echo "---- end of $logs/$t.log"
    tail -n 40 "$logs/$t.log"
    if [ -n "$found" ]; then
      # The fuzzing run closed the target's own output; run the input again to show it.
      echo "---- the input again: $build/bin/$t $found"
      "$build/bin/$t" -timeout=1 "$found" 2>&1 | grep -v '^INFO:' | head -n 60
    fi
    echo "----"
  else
    passed_count=$((passed_count + 1))
    echo "ok   $t (${runs:-?} inputs)"
  fi
done
echo "fuzz: $passed_count passed, $failed_count failed"
exit "$failed"

#!/usr/bin/env bash
# Builds one fuzz target with clang as a libFuzzer program (ASan and UBSan) and runs it for a time.
#   scripts/fuzz.sh TARGET SECONDS      e.g. scripts/fuzz.sh fuzz_dot_env 600
# The build lives in $LARKSPAN_FUZZ_BUILD (default /tmp/build-fuzz), apart from the normal one; it
# compiles with $LARKSPAN_FUZZ_JOBS jobs (default 4) at the lowest priority. New inputs go to the
# build's own corpus folder; the seeds in fuzz/corpus/TARGET are read, never changed. A crash is
# kept in the build's artifacts folder: copy it into fuzz/corpus/TARGET once it is mended. A target
# with a dictionary in fuzz/dict/ is given it; the image target runs with a malloc limit (below).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: scripts/fuzz.sh TARGET SECONDS}
seconds=${2:?usage: scripts/fuzz.sh TARGET SECONDS}
build=${LARKSPAN_FUZZ_BUILD:-/tmp/build-fuzz}
jobs=${LARKSPAN_FUZZ_JOBS:-4}

if [ ! -f "$root/fuzz/$target.cpp" ]; then
  echo "no fuzz target $target; there are:" >&2
  (cd "$root/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//') >&2
  exit 2
fi

# Debian's clang and its libFuzzer runtime, when they are missing.
"$root/scripts/setup.sh" clang libclang-rt-dev

# Runs started side by side take turns to build: each would relink the libraries under the others.
mkdir -p "$build"
(
  flock 9
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DLARKSPAN_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
  fi
  nice -n 19 cmake --build "$build" --target "$target" --parallel "$jobs"
) 9>"$build/.build.lock"

work="$build/corpus/$target"
artifacts="$build/artifacts/$target/"
mkdir -p "$work" "$artifacts"
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Leaks inside Qt's own caches are not the parsers' and would stop every run.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
# A target's dictionary (fuzz/dict/TARGET.dict, libFuzzer's format) gives it the tokens its parser
# cares about, which random mutation would seldom spell.
options=()
if [ -f "$root/fuzz/dict/$target.dict" ]; then
  options+=(-dict="$root/fuzz/dict/$target.dict")
fi
# The image decode may take no more than its pixel budget: one image of 4096 x 4096 at four bytes a
# pixel, 64 MiB. libFuzzer stops at the first allocation of -malloc_limit_mb MiB or more, so 65 lets
# that one image through and stops anything larger (a buffer that a lying header asks for).
if [ "$target" = fuzz_image_decode ]; then
  options+=(-malloc_limit_mb=65)
fi
cd "$build"
exec nice -n 19 "$build/bin/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
     "${options[@]}" -print_final_stats=1 -artifact_prefix="$artifacts" "$work" "$root/fuzz/corpus/$target"

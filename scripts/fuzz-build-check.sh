#!/usr/bin/env bash
# The fuzz build is clang's (scripts/fuzz.sh), the normal one g++'s: code that only g++ takes would
# show up only at the next fuzzing run. This checks, with clang and -fsyntax-only, one fuzz target's
# own source and the units that compile the app files clang once rejected, with the include paths
# and definitions of the normal build in $1 (default build/, which must be built: its generated
# headers are read). Nothing is configured, generated or linked, so it costs seconds, not a second
# build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
"$root/scripts/setup.sh" clang

units=(
  fuzz/CMakeFiles/fuzz_pairing.dir/fuzz_pairing.cpp.o
  # a reversed view of the journey's steps
  app/data/models/customer_journey.cpp
  # lambdas that capture loop variables
  app/presentation/notifications/notifications_screen.cpp
  app/presentation/workspace/gcloud_setup_panel.cpp
)

# unit_of SOURCE: the object that compiles the app's SOURCE: its own, or that of the unity unit that
# includes it (the fuzz build makes the same units, so clang reads the file beside the same others).
unit_of() {
  local own=app/CMakeFiles/app_objects.dir/${1#app/}.o unity
  if ninja -C "$build" -t query "$own" >/dev/null 2>&1; then
    echo "$own"
    return
  fi
  unity=$(grep -lxF "#include \"$root/$1\"" "$build"/app/CMakeFiles/app_objects.dir/Unity/*.cxx 2>/dev/null | head -n 1)
  if [ -n "$unity" ]; then
    echo "${unity#"$build"/}.o"
  else
    echo "$own"
  fi
}

for unit in "${units[@]}"; do
  if [[ $unit == *.cpp ]]; then unit=$(unit_of "$unit"); fi
  command=$(ninja -C "$build" -t commands -s "$unit" | tail -n 1)
  if [ -z "$command" ]; then
    echo "fuzz build check: $unit is not a unit of $build" >&2
    exit 1
  fi
  eval "words=($command)"
  # Only what decides the meaning of the code: the standard, definitions, include paths, the
  # precompiled header (read as plain text: the g++ one beside it is not clang's) and the source.
  flags=()
  source=${words[-1]}
  for ((i = 0; i < ${#words[@]} - 1; ++i)); do
    word=${words[i]}
    case "$word" in
      -std=* | -D* | -I* | -fPIC | -fPIE)
        flags+=("$word") ;;
      -isystem | -iquote)
        flags+=("$word" "${words[i + 1]}"); i=$((i + 1)) ;;
      -include)
        header=${words[i + 1]}; i=$((i + 1))
        if [[ $header == */cmake_pch.hxx ]]; then header=$root/cmake/precompiled.h; fi
        flags+=(-include "$header") ;;
    esac
  done
  echo "clang++ -fsyntax-only ${source#"$root"/}"
  (cd "$build" && clang++ -fsyntax-only "${flags[@]}" "$source")
done
echo "fuzz build check: ${#units[@]} units pass $(clang++ --version | head -n 1)"

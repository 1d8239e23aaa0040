#!/usr/bin/env bash
# The fuzz build is clang's (scripts/fuzz.sh), the normal one g++'s: code that only g++ takes would
# show up only at the next fuzzing run. This checks, with clang and -fsyntax-only, one fuzz target's
# own source and the app units clang once rejected, with the include paths and definitions of the
# normal build in $1 (default build/, which must be built: its generated headers are read). Nothing
# is configured, generated or linked, so it costs seconds, not a second build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
"$root/scripts/setup.sh" clang

units=(
  fuzz/CMakeFiles/fuzz_pairing.dir/fuzz_pairing.cpp.o
  # a reversed view of the journey's steps
  app/CMakeFiles/app_objects.dir/data/models/customer_journey.cpp.o
  # lambdas that capture loop variables
  app/CMakeFiles/app_objects.dir/presentation/notifications/notifications_screen.cpp.o
  app/CMakeFiles/app_objects.dir/presentation/workspace/gcloud_setup_panel.cpp.o
)

for unit in "${units[@]}"; do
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

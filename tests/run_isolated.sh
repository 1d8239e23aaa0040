#!/usr/bin/env bash
# Runs one test program with a home, config, data, cache and runtime folder of its own, so tests
# never touch the user's files and never meet each other (sockets, preference files).
#
# The exit status is the test's own. Cleanup never turns it into a failure, with one exception: a
# process the test started that is still running once the test has ended (and so may still write
# into its folders) is the test's fault; it is named, ended and the test fails.
set -u
scratch=$(mktemp -d "${TMPDIR:-/tmp}/larkspan-test.XXXXXX") || exit 1
# Marks every process the test starts, so the ones left behind can be found.
export LARK_TEST_SCRATCH="$scratch"

# Processes other than this script that carry the mark, into the array "left". The search itself
# runs without the mark.
find_left() {
  left=()
  local environ pid stat
  while IFS= read -r -d '' environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [ "$pid" = "$$" ] && continue
    # A zombie has ended already; only its parent has yet to notice.
    read -r stat 2>/dev/null <"/proc/$pid/stat" || continue
    stat=${stat##*) }
    [ "${stat%% *}" = Z ] || left+=("$pid")
  done < <(env -u LARK_TEST_SCRATCH grep -lsxzZF "LARK_TEST_SCRATCH=$scratch" /proc/[0-9]*/environ)
}

remove_scratch() {
  rm -rf "$scratch" 2>/dev/null && return 0
  echo "run_isolated: could not remove all of $scratch; left there:" >&2
  find "$scratch" -mindepth 1 2>/dev/null | head -20 | sed 's/^/  /' >&2
  return 0
}

on_signal() {
  find_left
  [ ${#left[@]} -gt 0 ] && kill -KILL "${left[@]}" 2>/dev/null
  remove_scratch
  exit "$1"
}
trap 'on_signal 130' INT
trap 'on_signal 143' TERM

mkdir -p "$scratch/home" "$scratch/config" "$scratch/data" "$scratch/cache" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
       XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
# The machine's language picks the fonts behind the generic families, and with them text metrics the
# layout tests measure; a test that needs another language sets its own.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_CTYPE LC_NUMERIC LC_TIME LC_COLLATE LC_MONETARY LC_MESSAGES LC_PAPER LC_NAME \
      LC_ADDRESS LC_TELEPHONE LC_MEASUREMENT LC_IDENTIFICATION

status=0
"$@" || status=$?

# A child ending at the same moment as the test gets a few seconds to go.
find_left
grace_end=$((SECONDS + 3))
while [ ${#left[@]} -gt 0 ] && [ "$SECONDS" -lt "$grace_end" ]; do
  sleep 0.2
  find_left
done
if [ ${#left[@]} -gt 0 ]; then
  echo "run_isolated: FAIL: the test left ${#left[@]} process(es) running in its folders:" >&2
  for pid in "${left[@]}"; do
    printf '  %s %s\n' "$pid" "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)" >&2
  done
  kill -TERM "${left[@]}" 2>/dev/null
  sleep 1
  find_left
  [ ${#left[@]} -gt 0 ] && kill -KILL "${left[@]}" 2>/dev/null
  [ "$status" -eq 0 ] && status=1
fi

remove_scratch
exit "$status"

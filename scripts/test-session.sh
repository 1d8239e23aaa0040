#!/usr/bin/env bash
# Runs inside the private session bus that test.sh starts.
set -euo pipefail
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

# A headless keyring on this bus, so the credential store is tested against a real Secret
# Service. Its files live in a throwaway home: the user's own keyrings are never touched.
if command -v gnome-keyring-daemon >/dev/null 2>&1; then
  keyring_home=$(mktemp -d)
  keyring_env=(HOME="$keyring_home" XDG_DATA_HOME="$keyring_home/.local/share"
               XDG_CONFIG_HOME="$keyring_home/.config")
  if printf 'larkspan-test-keyring' | env "${keyring_env[@]}" gnome-keyring-daemon --login >/dev/null 2>&1 \
     && env "${keyring_env[@]}" gnome-keyring-daemon --start --components=secrets >/dev/null 2>&1; then
    echo "Headless keyring started on the private session bus"
  else
    echo "Could not start the headless keyring; the Secret Service test will skip"
  fi
else
  echo "gnome-keyring-daemon is not installed; the Secret Service test will skip"
fi

# CTEST picks another ctest; arguments pass on to it.
"${CTEST:-ctest}" --output-on-failure --parallel "$(nproc)" "$@"

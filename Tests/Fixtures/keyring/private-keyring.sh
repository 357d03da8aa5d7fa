#!/bin/sh
# Runs a command beside a Secret Service of its own: call it inside `dbus-run-session`. The login
# keyring lives in a fresh home and is unlocked with a throwaway password.
set -eu
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf 'private-keyring' | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null
export DZ_PRIVATE_KEYRING=1
"$@"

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
# The daemon takes its bus name a moment after it returns: a call before that would have the bus start
# another, in the real home, whose locked keyring asks for a password.
tries=0
until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'; do
    tries=$((tries + 1))
    if [ "$tries" -ge 100 ]; then
        echo "The keyring daemon took no bus name." >&2
        exit 1
    fi
    sleep 0.1
done
export DZ_PRIVATE_KEYRING=1
"$@"

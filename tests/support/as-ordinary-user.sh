#!/usr/bin/env bash
# Runs a test program as an ordinary user runs it, the usual newcomer: as it is when the suite runs
# as one; when it runs as root, as the user "nobody" (setpriv), with a home and a temporary folder of
# its own and the PATH of an ordinary user's login (no /usr/sbin). Those folders lie in /tmp, which
# every user may enter: a root's TMPDIR may be closed to others.
# Usage: as-ordinary-user.sh <program> [argument]...
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  exec "$@"
fi
folder="$(mktemp -d /tmp/vesk-ordinary-user.XXXXXX)"
trap 'rm -rf "$folder"' EXIT
chown nobody:nogroup "$folder"
# A build below a folder closed to others (a root's home) cannot be run by another user at all:
# skipped (ctest's SKIP_RETURN_CODE), as a run by an ordinary user would not be.
if ! setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$1"; then
  echo "as-ordinary-user.sh: $1 lies where the user nobody cannot reach it: skipped" >&2
  exit 77
fi
status=0
setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$folder" TMPDIR="$folder" \
  PATH=/usr/local/bin:/usr/bin:/bin "$@" || status=$?
exit "$status"

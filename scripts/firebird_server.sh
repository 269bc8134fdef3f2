#!/usr/bin/env bash
# Starts or stops the Firebird server on 127.0.0.1:3050 for the tests that need one.
# "start" prints the SYSDBA password the package wrote, for TULVANEX_FB_SERVER_PASSWORD.
set -euo pipefail
conf_dir=/etc/firebird/3.0
marker=/tmp/tulvanex-firebird-server.started
case "${1:-}" in
  start)
    if ! (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then
      if [ -x /usr/sbin/fbguard ]; then
        /usr/sbin/fbguard -daemon -forever >/dev/null 2>&1 && touch "$marker" || true
      fi
      for _ in $(seq 1 50); do
        (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null && break
        sleep 0.2
      done
    fi
    if [ -r "$conf_dir/SYSDBA.password" ]; then
      # shellcheck disable=SC1091
      . "$conf_dir/SYSDBA.password"
      echo "${ISC_PASSWORD:-}"
    fi
    ;;
  stop)
    # Only a server this script started is stopped: the guard first, so it cannot restart it.
    if [ -f "$marker" ]; then
      pkill -x fbguard 2>/dev/null || true
      pkill -x firebird 2>/dev/null || true
      rm -f "$marker"
    fi
    ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac

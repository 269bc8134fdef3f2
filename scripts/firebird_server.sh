#!/usr/bin/env bash
# Starts or stops the Firebird server on 127.0.0.1:3050 for the tests that need one.
# "start" prints the SYSDBA password the package wrote, for TULVANEX_FB_SERVER_PASSWORD,
# and fails when no server answers afterwards (the password is printed all the same, so
# that the server tests fail instead of skipping). "stop" stops only a server this
# script started, by the process number it recorded then, never by a process name.
set -euo pipefail
guard=${FIREBIRD_GUARD:-/usr/sbin/fbguard}
conf_dir=${FIREBIRD_CONF_DIR:-/etc/firebird/3.0}
port=${TULVANEX_FB_PORT:-3050}
# "<guard pid> <server pid>" of the server this script started.
state=${TULVANEX_FB_STATE:-/tmp/tulvanex-firebird-server.pid}

answers() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }
# Process $1 runs (not a zombie) under the name $2.
running_as() {
  [ -r "/proc/$1/comm" ] && [ "$(cat "/proc/$1/comm" 2>/dev/null)" = "$2" ] &&
    ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null
}

case "${1:-}" in
  start)
    status=0
    if ! answers && [ -x "$guard" ]; then
      # The guard forks itself away and writes the server's number into its pid file;
      # the guard is the server's parent.
      server_pid_file=$(mktemp)
      rm -f "$server_pid_file"
      "$guard" -daemon -forever -pidfile "$server_pid_file" >/dev/null 2>&1 || true
      for _ in $(seq 1 50); do
        [ -s "$server_pid_file" ] && answers && break
        sleep 0.2
      done
      if [ -s "$server_pid_file" ]; then
        server_pid=$(cat "$server_pid_file")
        guard_pid=$(sed -n 's/^PPid:[[:space:]]*//p' "/proc/$server_pid/status" 2>/dev/null || true)
        [ -n "$guard_pid" ] && echo "$guard_pid $server_pid" > "$state"
      fi
    fi
    if ! answers; then
      echo "$0: no Firebird server answers on 127.0.0.1:$port" >&2
      status=1
    fi
    if [ -r "$conf_dir/SYSDBA.password" ]; then
      # shellcheck disable=SC1091
      . "$conf_dir/SYSDBA.password"
      echo "${ISC_PASSWORD:-}"
    fi
    exit $status
    ;;
  stop)
    if [ -f "$state" ]; then
      read -r guard_pid _ < "$state" || true
      # The guard stops its server when it gets SIGTERM; a number taken over by
      # another program since is left alone.
      if [ -n "${guard_pid:-}" ] && running_as "$guard_pid" "$(basename "$guard")"; then
        kill -TERM "$guard_pid"
        for _ in $(seq 1 200); do
          running_as "$guard_pid" "$(basename "$guard")" || break
          sleep 0.2
        done
      fi
      rm -f "$state"
    fi
    ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac

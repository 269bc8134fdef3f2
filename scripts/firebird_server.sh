#!/usr/bin/env bash
# A Firebird server on 127.0.0.1 for the tests that need one.
#
#   firebird_server.sh run COMMAND...   starts a server of its own, runs the command with
#                                       TULVANEX_FB_PORT, TULVANEX_FB_STATE and
#                                       TULVANEX_FB_SERVER_PASSWORD set, stops the server
#                                       and ends with the command's status
#   firebird_server.sh start | stop     the server of TULVANEX_FB_PORT and TULVANEX_FB_STATE
#
# TULVANEX_FB_CACHE_PAGES, when set, is the server's page cache of each database, in pages.
#
# "run" takes a free port between 20000 and 29999 (unless TULVANEX_FB_PORT names one) and
# holds a lock on it while the command runs, and a state file of its own, so two runs on one
# machine never share a server or stop each other's. The server runs from a Firebird root
# folder of its own beside the state file (its port, its lock folder, a copy of the system's
# security database), so it never meets another server on this machine.
# "start" prints the SYSDBA password the package wrote, for TULVANEX_FB_SERVER_PASSWORD,
# and fails when no server answers afterwards (the password is printed all the same, so
# that the server tests fail instead of skipping). "stop" stops only a server that "start"
# started with this state file, by the process number it recorded then, never by a
# process name.
set -euo pipefail
guard=${FIREBIRD_GUARD:-/usr/sbin/fbguard}
conf_dir=${FIREBIRD_CONF_DIR:-/etc/firebird/3.0}
security_db=${FIREBIRD_SECURITY_DB:-/var/lib/firebird/3.0/system/security3.fdb}
port=${TULVANEX_FB_PORT:-3050}
# "<guard pid> <server pid>" of the server this script started.
state=${TULVANEX_FB_STATE:-/tmp/tulvanex-firebird-server.pid}
server_root="$state.root"

answers() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }
# Process $1 runs (not a zombie) under the name $2.
running_as() {
  [ -r "/proc/$1/comm" ] && [ "$(cat "/proc/$1/comm" 2>/dev/null)" = "$2" ] &&
    ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null
}
# The system's Firebird root: the folder of firebird.msg.
system_root() {
  local msg
  for msg in "${FIREBIRD_SYSTEM_ROOT:-}/firebird.msg" /usr/lib/*/firebird/3.0/firebird.msg \
    /usr/lib/firebird/3.0/firebird.msg; do
    [ -f "$msg" ] && { dirname "$msg"; return; }
  done
}
# The server's own root: the system's engine files, its port on loopback only, its own lock
# folder and security database. The character-set module must lie inside the root.
lay_out_root() {
  local from
  from=$(system_root)
  rm -rf "$server_root"
  mkdir -p "$server_root/lock" "$server_root/intl"
  if [ -n "$from" ]; then
    for name in plugins lib firebird.msg plugins.conf databases.conf UDF; do
      [ -e "$from/$name" ] && ln -s "$from/$name" "$server_root/$name"
    done
    ln "$from/intl/libfbintl.so" "$server_root/intl/" 2>/dev/null ||
      cp "$from/intl/libfbintl.so" "$server_root/intl/" 2>/dev/null || true
    [ -e "$from/intl/fbintl.conf" ] && ln -s "$from/intl/fbintl.conf" "$server_root/intl/fbintl.conf"
  fi
  cp "$security_db" "$server_root/security3.fdb" 2>/dev/null || true
  cat > "$server_root/firebird.conf" <<EOF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $server_root/security3.fdb
UdfAccess = None
EOF
  # The server keeps a page cache of its own for each database (2048 pages unless told here):
  # the size a connection asks for is not taken.
  if [ -n "${TULVANEX_FB_CACHE_PAGES:-}" ]; then
    echo "DefaultDbCachePages = $TULVANEX_FB_CACHE_PAGES" >> "$server_root/firebird.conf"
  fi
}

case "${1:-}" in
  run)
    shift
    [ $# -gt 0 ] || { echo "usage: $0 run COMMAND..." >&2; exit 2; }
    if [ -z "${TULVANEX_FB_PORT:-}" ]; then
      port=
      for candidate in $(shuf -i 20000-29999 -n 200); do
        exec {port_lock}>"${TMPDIR:-/tmp}/tulvanex-firebird-port-$candidate.lock"
        if flock -n "$port_lock" && ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then
          port=$candidate
          break
        fi
        exec {port_lock}>&-
      done
      [ -n "$port" ] || { echo "$0: no free port for a Firebird server" >&2; exit 1; }
    fi
    run_dir=$(mktemp -d "${TMPDIR:-/tmp}/tulvanex-firebird.XXXXXX")
    export TULVANEX_FB_PORT="$port" TULVANEX_FB_STATE="$run_dir/server.pid"
    trap '"$0" stop; rm -rf "$run_dir"' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    password=$("$0" start) || echo "The Firebird server did not start: the server tests will fail." >&2
    export TULVANEX_FB_SERVER_PASSWORD="$password"
    status=0
    "$@" || status=$?
    exit $status
    ;;
  start)
    status=0
    if ! answers && [ -x "$guard" ]; then
      lay_out_root
      # The guard forks itself away and writes the server's number into its pid file;
      # the guard is the server's parent.
      server_pid_file="$server_root/server.pid"
      FIREBIRD="$server_root" FIREBIRD_LOCK="$server_root/lock" \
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
    rm -rf "$server_root"
    ;;
  *) echo "usage: $0 run COMMAND... | start | stop" >&2; exit 2 ;;
esac

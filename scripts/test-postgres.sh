#!/usr/bin/env bash
# Throwaway PostgreSQL clusters on loopback for the server's tests and benchmark: one initdb
# a run (into a temporary folder), its copies started on free 127.0.0.1 ports with trust
# authentication and no Unix socket but in the folder. Run as root, the clusters belong to
# the `postgres` user (Debian's postgresql package makes it): PostgreSQL refuses to run as root.
#   test-postgres.sh start STATE [bench]   initdb once, start the cluster "shared"; STATE/url
#                                          names it (bench: durable, larger buffers)
#   test-postgres.sh clone STATE NAME      one more cluster from the same initdb, started; prints its URL
#   test-postgres.sh ctl STATE NAME start|stop   starts or stops (fast) one cluster at its port
#   test-postgres.sh stop STATE            stops every cluster and removes them
set -euo pipefail
command=${1:?command}
state=${2:?state folder}
bindir=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

free_port() {
  for _ in $(seq 1 50); do
    local port=$((20000 + RANDOM % 40000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then echo "$port"; return; fi
  done
  echo "no free port" >&2
  exit 1
}

# A copy of the template, configured and started on a free port; prints its URL.
start_cluster() {
  local root=$1 name=$2 dir=$1/$2
  as_owner cp -a "$root/template" "$dir"
  for _ in 1 2 3 4 5; do
    local port
    port=$(free_port)
    as_owner sed -i "s/^port = .*/port = $port/" "$dir/postgresql.conf"
    if as_owner "$bindir/pg_ctl" -D "$dir" -l "$dir/server.log" -w -t 30 start >/dev/null; then
      echo "$port" >"$root/$name.port"
      echo "postgresql://tumblor@127.0.0.1:$port/postgres"
      return
    fi
  done
  echo "PostgreSQL did not start: $(tail -5 "$dir/server.log")" >&2
  exit 1
}

case $command in
  start)
    profile=${3:-test}
    mkdir -p "$state"
    [ -f "$state/root" ] && "$0" stop "$state"
    root=$(mktemp -d /tmp/tumblor-pg.XXXXXX)
    chmod 755 "$root"
    [ "$(id -u)" -eq 0 ] && chown postgres "$root"
    as_owner "$bindir/initdb" -D "$root/template" -U tumblor --auth=trust --locale=C.UTF-8 --encoding=UTF8 \
      --no-sync >"$root/initdb.log"
    {
      echo "port = 0"
      echo "listen_addresses = '127.0.0.1'"
      echo "unix_socket_directories = '$root'"
      echo "max_connections = 300"
      if [ "$profile" = bench ]; then
        echo "shared_buffers = 2GB"
        echo "max_wal_size = 16GB"
        echo "checkpoint_timeout = 30min"
        # Where the time goes, statement by statement (contrib's extension).
        echo "shared_preload_libraries = 'pg_stat_statements'"
      else
        # The tests check what a server acknowledges, not the disk under PostgreSQL: a crash
        # of PostgreSQL alone (not of the machine) loses nothing with fsync off.
        echo "fsync = off"
        echo "full_page_writes = off"
        echo "shared_buffers = 64MB"
      fi
    } | as_owner tee -a "$root/template/postgresql.conf" >/dev/null
    echo "$root" >"$state/root"
    start_cluster "$root" shared >"$state/url"
    cat "$state/url"
    ;;
  clone)
    start_cluster "$(cat "$state/root")" "${3:?name}"
    ;;
  ctl)
    dir=$(cat "$state/root")/${3:?name}
    case ${4:?start or stop} in
      start) as_owner "$bindir/pg_ctl" -D "$dir" -l "$dir/server.log" -w -t 30 start >/dev/null ;;
      stop) as_owner "$bindir/pg_ctl" -D "$dir" -m fast -w -t 30 stop >/dev/null ;;
    esac
    ;;
  stop)
    [ -f "$state/root" ] || exit 0
    root=$(cat "$state/root")
    for dir in "$root"/*/; do
      [ -f "$dir/postmaster.pid" ] && as_owner "$bindir/pg_ctl" -D "$dir" -m immediate -w stop >/dev/null 2>&1 || true
    done
    rm -rf "$root" "$state/root" "$state/url"
    ;;
  *)
    echo "unknown command $command" >&2
    exit 2
    ;;
esac

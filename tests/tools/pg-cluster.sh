#!/usr/bin/env bash
# pg-cluster.sh start|stop DIR [DATABASE]
#
# A throwaway PostgreSQL cluster for the tests and benchmarks: created in DIR, listening only on
# a socket in DIR (no TCP port, so runs never collide with a real server), run as an unprivileged
# user when started as root. start prints nothing but fails loudly when the server cannot start;
# the tests then fail too, they never pass without it.
set -euo pipefail

mode=${1:?usage: pg-cluster.sh start|stop DIR [DATABASE]}
dir=${2:?usage: pg-cluster.sh start|stop DIR [DATABASE]}
database=${3:-lorvane_test}
port=5432

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
  echo "PostgreSQL server programs not found under /usr/lib/postgresql (install the postgresql package)" >&2
  exit 1
fi

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

stop_cluster() {
  if [ -f "$dir/data/postmaster.pid" ]; then
    as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
}

case "$mode" in
  start)
    stop_cluster
    rm -rf "$dir"
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown nobody "$dir"
    if ! as_owner "$bindir/initdb" -D "$dir/data" -A trust -U lorvane -E UTF8 --locale=C.UTF-8 \
        >"$dir/initdb.log" 2>&1; then
      echo "initdb failed:" >&2; cat "$dir/initdb.log" >&2; exit 1
    fi
    # Durability is not what the tests check; without it a test's schema comes and goes fast.
    # Benchmarks ask for a durable server (PG_DURABLE=1), as an office runs it.
    settings="-k $dir -p $port -c listen_addresses='' -c max_connections=200"
    if [ "${PG_DURABLE:-0}" != 1 ]; then
      settings="$settings -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
    fi
    if ! as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 -o "$settings" start >/dev/null; then
      echo "the PostgreSQL server did not start:" >&2; cat "$dir/server.log" >&2; exit 1
    fi
    "$bindir/psql" -h "$dir" -p $port -U lorvane -d postgres -v ON_ERROR_STOP=1 -q \
      -c "create database $database" >/dev/null
    echo "Driver=QPSQL;Host=$dir;Port=$port;Database=$database;User=lorvane" >"$dir/connection"
    ;;
  stop)
    stop_cluster
    rm -rf "$dir"
    ;;
  *)
    echo "usage: pg-cluster.sh start|stop DIR [DATABASE]" >&2; exit 2 ;;
esac

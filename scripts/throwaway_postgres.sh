# A PostgreSQL server of the tests' own: a fresh cluster in a temporary folder, listening on a
# unix socket in that folder only (no TCP), stopped and removed when the calling shell exits.
# The tests of the scores' PostgreSQL storage find it through EMOJI_TRIO_TEST_POSTGRES.
# Sourced, not run.

start_throwaway_postgres() {
    local bindir
    bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
    if [ ! -x "$bindir/initdb" ]; then
        echo "PostgreSQL's initdb is missing: install the package postgresql" >&2
        return 1
    fi
    EMOJI_TRIO_PG_DIR=$(mktemp -d /tmp/emoji-trio-pg.XXXXXX)
    EMOJI_TRIO_PG_BIN=$bindir
    # PostgreSQL refuses to run as root; root hands the cluster to the postgres account.
    EMOJI_TRIO_PG_AS=()
    if [ "$(id -u)" -eq 0 ]; then
        chown postgres "$EMOJI_TRIO_PG_DIR"
        EMOJI_TRIO_PG_AS=(runuser -u postgres --)
    fi
    trap stop_throwaway_postgres EXIT
    "${EMOJI_TRIO_PG_AS[@]}" "$bindir/initdb" -D "$EMOJI_TRIO_PG_DIR/data" -A trust -U postgres \
        --no-sync >"$EMOJI_TRIO_PG_DIR/initdb.log" 2>&1 ||
        { cat "$EMOJI_TRIO_PG_DIR/initdb.log" >&2; return 1; }
    "${EMOJI_TRIO_PG_AS[@]}" "$bindir/pg_ctl" -D "$EMOJI_TRIO_PG_DIR/data" \
        -l "$EMOJI_TRIO_PG_DIR/server.log" -w \
        -o "-c listen_addresses='' -k $EMOJI_TRIO_PG_DIR -c fsync=off -c max_connections=200" \
        start >/dev/null ||
        { cat "$EMOJI_TRIO_PG_DIR/server.log" >&2; return 1; }
    export EMOJI_TRIO_TEST_POSTGRES="postgresql:///postgres?host=$EMOJI_TRIO_PG_DIR&user=postgres"
}

stop_throwaway_postgres() {
    if [ -n "${EMOJI_TRIO_PG_DIR:-}" ] && [ -d "$EMOJI_TRIO_PG_DIR/data" ]; then
        "${EMOJI_TRIO_PG_AS[@]}" "$EMOJI_TRIO_PG_BIN/pg_ctl" -D "$EMOJI_TRIO_PG_DIR/data" -m fast \
            -w stop >/dev/null 2>&1 || true
    fi
    [ -n "${EMOJI_TRIO_PG_DIR:-}" ] && rm -rf "$EMOJI_TRIO_PG_DIR"
    return 0
}

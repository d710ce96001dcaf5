#!/usr/bin/env bash
# The Debian package as a user gets it: unpacked into a fresh root, its files where Debian expects them,
# then its own qalta-db and qalta-host run from there against a new database of the test cluster, in
# Portuguese and in English.
#   usage: installed_package.sh PACKAGE.deb PGTEST_ENV
set -euo pipefail
deb=$1 pgenv=$2

work=$(mktemp -d /tmp/qalta-installed.XXXXXX)
root=$work/root
mkdir -m 700 "$work/runtime"
db=qalta_installed_$$
cleanup() {
    if [ -n "${conninfo:-}" ]; then
        psql -q -X -d postgres -c "DROP DATABASE IF EXISTS \"$db\" WITH (FORCE)" || true
        # qalta-db schedules the monthly job where the server loads pg_cron.
        psql -q -X -d postgres -c "SELECT cron.unschedule(jobid) FROM cron.job WHERE database = '$db'" \
            >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

dpkg-deb -x "$deb" "$root"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)
module=usr/lib/$multiarch/qalta/libqalta_compras.so

# --- layout: each file where it belongs, and nothing else (no tests, benchmarks or loose scripts) --------
for f in usr/bin/qalta-host usr/bin/qalta-db; do
    [ -x "$root/$f" ] || fail "$f is missing or not executable"
done
[ -f "$root/$module" ] || fail "$module is missing"
for language in es en; do
    for area in framework reports purchasing; do
        [ -f "$root/usr/share/qalta/translations/compras_${area}_$language.qm" ] ||
            fail "compras_${area}_$language.qm is missing"
    done
done
compgen -G "$root/usr/share/qalta/database/migrations/0001_*" >/dev/null || fail "no database migrations"
for page in qalta-host qalta-db; do
    gzip -t "$root/usr/share/man/man1/$page.1.gz" || fail "manual page of $page"
done
desktop-file-validate "$root/usr/share/applications/qalta-host.desktop" || fail "desktop entry"

allowed="^usr/(bin/qalta-(host|db)|lib/$multiarch/qalta/libqalta_compras\.so|share/qalta/translations/compras_[a-z]+_[a-z]+\.qm"
allowed+="|share/qalta/database/(migrations|demo)/.+|share/applications/qalta-host\.desktop"
allowed+="|share/icons/hicolor/scalable/apps/qalta-host\.svg|share/man/man1/qalta-(host|db)\.1\.gz"
allowed+="|share/doc/qalta-compras/(copyright|changelog\.gz))$"
stray=$(cd "$root" && find . -type f -printf '%P\n' | grep -Ev "$allowed" || true)
[ -z "$stray" ] || fail "unexpected files in the package:"$'\n'"$stray"

for f in usr/bin/qalta-host "$module"; do
    if readelf -d "$root/$f" | grep -Eq 'RPATH|RUNPATH'; then fail "$f carries a library search path"; fi
done

# --- the installed commands, with the connection from their arguments only ---------------------------
set -a
# shellcheck disable=SC1090
. "$pgenv"
set +a
conninfo="host=$PGHOST port=$PGPORT user=$PGUSER dbname=$db"
psql -q -X -d postgres -v ON_ERROR_STOP=1 -c "CREATE DATABASE \"$db\""
env -u PGHOST -u PGPORT -u PGUSER "$root/usr/bin/qalta-db" install "$conninfo" --demo ||
    fail "qalta-db install"

# Prints the windows the installed host shows with the console open in language $1.
windows() {
    env -u PGHOST -u PGPORT -u PGUSER QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" \
        XDG_RUNTIME_DIR="$work/runtime" \
        "$root/usr/bin/qalta-host" --database "$conninfo" --language "$1" --open modeless \
        --quit-after 4000 --print-windows
}

# The console's caption in each language: found only if the module found its installed texts.
while IFS='|' read -r language caption; do
    shown=$(windows "$language") || fail "qalta-host --language $language failed"
    echo "$shown"
    grep -qxF "F_Solicitacao_Compra_Direta"$'\t'"$caption" <<<"$shown" ||
        fail "language $language: no console captioned \"$caption\""
done <<'CAPTIONS'
1|Solicitação de Compra por Consumo e Período
3|Purchase Request by Consumption and Period
CAPTIONS
echo "installed package: layout, qalta-db install and the console in two languages are right"

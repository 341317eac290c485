#!/usr/bin/env bash
# Relay benchmark: Kovalt against ncat --broker and ngircd, each stock and
# with TCP_NODELAY forced on accepted sockets, for N = 1, 2, 5, 10 clients and
# windows W = 1 and 8; and Kovalt with the same clients speaking TLS 1.3
# (kovalt+tls), beside its plain rows. The relay runs on core 0, the
# generator on core 1. Prints one table and writes the rows (relay.tsv) and
# the plot (relay.png) into the results folder.
#
#   bench/relay.sh
#
# Environment: BUILD_DIR (default build-bench), KOVALT (a Kovalt binary to
# use instead of building one), RESULTS (default $BUILD_DIR/bench-results),
# PLOT_PNG (default $RESULTS/relay.png), CLIENTS ("1 2 5 10"),
# FRAMES (per client and run, 20000), SECONDS_CAP (sending time per run, 1.5),
# REPEAT (runs of each window on the same connections, 3; the table shows the
# run with the median deliveries/s, and counts what any run lost).
set -euo pipefail

. "$(dirname "$0")/common.sh"
results=${RESULTS:-$build/bench-results}
plot_png=${PLOT_PNG:-$results/relay.png}
clients_list=${CLIENTS:-1 2 5 10}
frames=${FRAMES:-20000}
seconds_cap=${SECONDS_CAP:-1.5}
repeat=${REPEAT:-3}
windows=$(for _ in $(seq "$repeat"); do printf '1,8,'; done)
windows=${windows%,}
relay_core=0
generator_core=1

"$repo/bench/bootstrap"
build_tools relay nodelay_shim
kovalt=${KOVALT:-$build/bin/Kovalt}
relay_gen=$build/bin/relay
shim=$build/bin/libnodelay_shim.so

mkdir -p "$results"
work=$(mktemp -d)
tsv=$results/relay.tsv
relay_pid=
cleanup() {
    [ -z "$relay_pid" ] || kill "$relay_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# start_relay NAME PORT FOLDER: starts the relay pinned to its core.
start_relay() {
    local name=$1 port=$2 folder=$3 preload=
    case $name in *+nodelay) preload=$shim ;; esac
    case $name in
    kovalt*)
        (cd "$folder" && exec taskset -c $relay_core "$kovalt" --headless --port "$port") >"$folder/relay.log" 2>&1 &
        ;;
    ncat*)
        LD_PRELOAD=$preload taskset -c $relay_core ncat -l --broker 127.0.0.1 "$port" >"$folder/relay.log" 2>&1 &
        ;;
    ngircd*)
        sed -e "s|@PORT@|$port|" -e "s|@UID@|$(id -u)|" -e "s|@GID@|$(id -g)|" -e "s|@FOLDER@|$folder|" \
            "$repo/bench/relay/ngircd.conf.in" >"$folder/ngircd.conf"
        LD_PRELOAD=$preload taskset -c $relay_core ngircd -n -f "$folder/ngircd.conf" >"$folder/relay.log" 2>&1 &
        ;;
    esac
    relay_pid=$!
    wait_listening "$port" "$relay_pid"
}

stop_relay() {
    kill "$relay_pid" 2>/dev/null || true
    wait "$relay_pid" 2>/dev/null || true
    relay_pid=
}

# measure NAME N: one relay, N clients, one run per window; appends rows.
measure() {
    local name=$1 n=$2 port folder mode extra=()
    port=$(free_port)
    folder=$(mktemp -d -p "$work")
    case $name in
    kovalt) mode=kovalt ;;
    kovalt+tls) mode=kovalt; extra=(--tls) ;;
    ncat*) mode=raw ;;
    ngircd*) mode=irc; extra=(--oper bench:bench) ;;
    esac
    start_relay "$name" "$port" "$folder"
    taskset -c $generator_core "$relay_gen" --mode "$mode" --port "$port" --clients "$n" \
        --frames "$frames" --seconds "$seconds_cap" --windows "$windows" --relay-pid "$relay_pid" \
        "${extra[@]}" >"$folder/generator.out" 2>&1 || {
        stop_relay
        # A Kovalt that does not speak TLS yet leaves its encrypted rows out.
        if [ "$name" = kovalt+tls ] && grep -q '^relay: tls:' "$folder/generator.out"; then
            no_tls=$(grep -m1 '^relay: tls:' "$folder/generator.out")
            return
        fi
        cat "$folder/generator.out" >&2
        exit 1
    }
    stop_relay
    awk -v name="$name" '$1 == "result" {
            for (i = 2; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
            printf "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%d\t%s\n", name, v["clients"], v["window"], v["rate"],
                v["p50_us"], v["p99_us"], v["lost"], v["relay_cpu_ns"], v["duplicate"] + v["malformed"],
                v["generator_cpu_pct"]
        }' "$folder/generator.out" | median_runs >>"$tsv"
}

# Of the runs of each window, the one with the median deliveries/s, with the
# losses and damage of all runs added up.
median_runs() {
    sort -t$'\t' -k3,3n -k4,4n | awk -F'\t' -v OFS='\t' '
        { w = $3; n[w]++; row[w, n[w]] = $0; lost[w] += $7; bad[w] += $9 }
        END {
            for (w in n) {
                split(row[w, int((n[w] + 1) / 2)], f, "\t")
                f[7] = lost[w]; f[9] = bad[w]
                print f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10]
            }
        }' | sort -t$'\t' -k3,3n
}

# Share of both cores that other processes kept busy over one second.
foreign_load() {
    local a b
    a=($(head -1 /proc/stat)); sleep 1; b=($(head -1 /proc/stat))
    local busy=$(( (b[1]+b[2]+b[3]+b[6]+b[7]) - (a[1]+a[2]+a[3]+a[6]+a[7]) ))
    local all=$(( busy + (b[4]+b[5]) - (a[4]+a[5]) ))
    echo $(( all > 0 ? 100 * busy / all : 0 ))
}

no_tls=
load=$(foreign_load)
echo "# relay N W deliveries_per_s p50_us p99_us lost relay_cpu_ns_per_delivery damaged generator_cpu_pct" >"$tsv"
for n in $clients_list; do
    measure kovalt "$n"
    [ -n "$no_tls" ] || measure kovalt+tls "$n"
    [ "$n" -ge 2 ] || continue
    for peer in ncat ncat+nodelay ngircd ngircd+nodelay; do
        measure "$peer" "$n"
    done
done

"$repo/bench/relay/table.sh" "$tsv"
[ -z "$no_tls" ] || echo "kovalt+tls left out: this Kovalt gave no TLS handshake ($no_tls)"
[ "$load" -lt 10 ] || echo "warning: other processes kept the machine ${load}% busy before the run; figures are unreliable"
if command -v gnuplot >/dev/null; then
    gnuplot -e "data='$tsv'; out='$plot_png'" "$repo/bench/relay/throughput.gp" 2>/dev/null
    echo "plot: $plot_png"
fi
echo "rows: $tsv"

#!/usr/bin/env bash
# Prints the relay benchmark's rows (relay.tsv, written by bench/relay.sh) as
# one table with Kovalt's ratio to each peer (to kovalt+tls: what TLS costs),
# then the targets at N = 10.
set -euo pipefail
awk -F'\t' '
/^#/ { next }
{
    key = $2 SUBSEP $3
    if (!(key in seen)) { seen[key] = 1; order[++count] = key }
    rows[key] = rows[key] (rows[key] == "" ? "" : "\n") $0
    rate[$1, key] = $4; p99[$1, key] = $6; lost[$1, key] = $7 + $9
    if ($1 == "kovalt+tls") tls = 1
}
function ratio(peer, key) {
    return (peer, key) in rate && rate[peer, key] > 0 ? rate["kovalt", key] / rate[peer, key] : 0
}
END {
    printf "%3s %2s  %-15s %13s %9s %9s %6s %13s %6s %9s\n", "N", "W", "relay", "deliveries/s",
           "p50 us", "p99 us", "lost", "CPU ns/deliv", "gen %", "Kovalt x"
    for (i = 1; i <= count; i++) {
        n = split(rows[order[i]], lines, "\n")
        for (j = 1; j <= n; j++) {
            split(lines[j], f, "\t")
            r = f[1] == "kovalt" ? "" : sprintf("%9.2f", ratio(f[1], order[i]))
            printf "%3s %2s  %-15s %13.0f %9.1f %9.1f %6s %13.0f %6s %9s%s\n", f[2], f[3], f[1], f[4],
                   f[5], f[6], f[7], f[8], f[10], r, (f[9] > 0 ? "  damaged: " f[9] : "")
        }
    }
    print "(gen %: the generator\047s share of its own core; near 100 a figure shows the generator\047s limit)"
    if (tls) print "(kovalt+tls: the same clients through TLS 1.3; its Kovalt x is plain over encrypted)"
    print ""
    print "targets at N = 10 (peers with TCP_NODELAY):"
    for (w = 1; w <= 8; w += 7) {
        key = 10 SUBSEP w
        if (!(("kovalt", key) in rate) || !(("ncat+nodelay", key) in rate) || !(("ngircd+nodelay", key) in rate))
            continue
        better = p99["ncat+nodelay", key] < p99["ngircd+nodelay", key] ? p99["ncat+nodelay", key] : p99["ngircd+nodelay", key]
        check(w, "deliveries/s >= 1.2 x ngircd", ratio("ngircd+nodelay", key) >= 1.2, sprintf("%.2f x", ratio("ngircd+nodelay", key)))
        check(w, "deliveries/s >= ncat", ratio("ncat+nodelay", key) >= 1.0, sprintf("%.2f x", ratio("ncat+nodelay", key)))
        check(w, "p99 <= the better peer", p99["kovalt", key] <= better, sprintf("%.1f us against %.1f us", p99["kovalt", key], better))
        check(w, "nothing lost or damaged", lost["kovalt", key] == 0, lost["kovalt", key] " frames")
    }
}
function check(w, what, ok, detail) {
    printf "  W=%d  %-28s %-4s  %s\n", w, what, ok ? "met" : "MISS", detail
}
' "$1"

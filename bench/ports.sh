# Sourced by the bench scripts: loopback ports for the servers they start.

# A port nothing on this machine listens on or talks through.
free_port() {
    local port
    while :; do
        port=$((40000 + RANDOM % 20000))
        ss -Htan "( sport = :$port or dport = :$port )" | grep -q . || { echo "$port"; return; }
    done
}

# wait_listening PORT PID: returns once something listens on PORT; exits the
# script when PID has died or nothing listens within 5 s.
wait_listening() {
    local port=$1 pid=$2
    for _ in $(seq 500); do
        ss -Hltn "sport = :$port" | grep -q . && return
        kill -0 "$pid" 2>/dev/null || { echo "$(basename "$0"): the server on $port died" >&2; exit 1; }
        sleep 0.01
    done
    echo "$(basename "$0"): nothing listens on $port" >&2
    exit 1
}

# Sourced by the bench scripts, right after `set -euo pipefail`: the script
# reruns in a session of its own, and gets `repo` and `build` set, the tools
# it needs built (build_tools), a scratch folder (scratch) and loopback ports
# (free_port, wait_listening).

# Other work on the machine would take turns with the server on its core; in
# a session of its own whose scheduling group has the top priority, the
# benchmark gets its cores to itself as far as the kernel allows.
if [ -z "${BENCH_OWN_SESSION:-}" ] && command -v setsid >/dev/null; then
    BENCH_OWN_SESSION=1 exec setsid --wait "$0" "$@"
fi
echo -20 2>/dev/null >/proc/self/autogroup || true

repo=$(cd "$(dirname "$0")/.." && pwd)
# Absolute, so that they still name the same files from the server's folder.
build=$(realpath -m "${BUILD_DIR:-$repo/build-bench}")
[ -z "${KOVALT:-}" ] || KOVALT=$(realpath -m "$KOVALT")

# build_tools TARGET...: installs what is missing and builds the targets,
# and Kovalt unless KOVALT names a binary to use instead.
build_tools() {
    "$repo/scripts/bootstrap"
    [ -f "$build/build.ninja" ] || cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    local targets=("$@")
    [ -n "${KOVALT:-}" ] || targets+=(Kovalt)
    cmake --build "$build" --target "${targets[@]}" -j2 >/dev/null
}

# scratch: a folder ($work) and a server whose PID the script keeps in
# $server_pid, both gone when the script ends.
scratch() {
    work=$(mktemp -d)
    server_pid=
    trap '[ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
}

# free_port.
. "$repo/scripts/common.sh"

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

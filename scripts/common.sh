# Shared by scripts/run and scripts/test: package installation and the CMake build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export ROOT

# ensure_packages [GROUP]: installs the packages of scripts/packages.txt that are not installed
# yet: the lines without a group, or with GROUP those marked "GROUP:" (a script's own extras). A
# check that found everything installed is remembered until the package list or the package
# database changes, so that starting the program again does not wait on it.
ensure_packages() {
    local group="${1:-}" list="$ROOT/scripts/packages.txt"
    local checked="$ROOT/build/.packages-checked${group:+-$group}"
    if [ -f "$checked" ] && [ "$checked" -nt "$list" ] && [ "$checked" -nt /var/lib/dpkg/status ]; then
        return 0
    fi
    local wanted=() missing=() line pkg status
    while read -r line; do
        line="${line%%#*}"
        if [[ "$line" == *:* ]]; then
            [ -n "$group" ] && [ "${line%%:*}" = "$group" ] || continue
            line="${line#*:}"
        elif [ -n "$group" ]; then
            continue
        fi
        pkg="${line//[[:space:]]/}"
        [ -n "$pkg" ] && wanted+=("$pkg")
    done < "$list"
    # One query for all of them: a second start should not wait on the package database.
    local installed
    # dpkg-query fails when any of them is unknown to it, which on a new machine is the rule.
    installed=$({ dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null || true; } | awk '/ install ok installed$/ {print $1}')
    for pkg in "${wanted[@]}"; do
        grep -qx -- "$pkg" <<<"$installed" || missing+=("$pkg")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        mkdir -p "$ROOT/build" && touch "$checked"
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# configure_tree DIR BUILD_TYPE [extra cmake args...]: configures DIR unless it was configured
# with the same arguments before (a later build re-runs CMake by itself when a CMakeLists.txt
# changed).
configure_tree() {
    local dir="$1" type="$2"; shift 2
    local launcher=()
    if command -v ccache >/dev/null 2>&1; then
        # Paths below the checkout are hashed relative to it, so clones share the cache.
        export CCACHE_BASEDIR="$ROOT"
        launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    local args=(-S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${launcher[@]}" "$@")
    local stamp="$dir/.parla-configured"
    if [ -f "$dir/CMakeCache.txt" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${args[*]}" ]; then
        return 0
    fi
    cmake "${args[@]}" >/dev/null
    printf '%s' "${args[*]}" > "$stamp"
}

# build_tree DIR BUILD_TYPE [extra cmake args...]: configures and builds everything.
build_tree() {
    local dir="$1"
    configure_tree "$@"
    cmake --build "$dir" --parallel "$(nproc)"
}

# configure_program_tree DIR: a Release tree of the program alone (no tests, no benchmarks).
configure_program_tree() {
    configure_tree "$1" Release -DPARLA_TESTS=OFF -DPARLA_BENCHMARKS=OFF
}

# build_program DIR: the program folder DIR/program (executable, engines, pictures, help) only.
build_program() {
    configure_program_tree "$1"
    cmake --build "$1" --parallel "$(nproc)" --target Parlavista
}

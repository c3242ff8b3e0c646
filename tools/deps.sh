# shellcheck shell=bash
# Sourced by ./play and ./test: installs the Debian packages the build needs.
# Prints nothing when they are all there already.

BW_PACKAGES=(
    cmake g++ pkg-config xvfb xauth xdotool
    libsdl2-dev libgl-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
    libstb-dev libimgui-dev libbullet-dev librecast-dev nlohmann-json3-dev libglm-dev
    fonts-play fonts-bebas-neue
    libgtest-dev libgmock-dev libbenchmark-dev
)

# Prints the names of the packages that are not installed, one a line.
bw_missing_packages() {
    local pkg
    for pkg in "${BW_PACKAGES[@]}"; do
        # A removed package can still be known to dpkg ("deinstall ok config-files").
        if ! dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -qx 'install ok installed'; then
            printf '%s\n' "$pkg"
        fi
    done
}

# Runs apt-get quietly; its output goes to the log and only its tail is shown when it fails.
# ./play and ./test started together both install: each waits for the other's locks instead of
# failing on them (DPkg::Lock::Timeout covers dpkg's lock; the package lists' lock is retried).
bw_apt() {
    local log="$1"
    shift
    local attempt
    for attempt in $(seq 1 60); do
        local mark
        mark="$(wc -l <"$log")"
        if "${BW_AS_ROOT[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600 "$@" >>"$log" 2>&1; then
            return 0
        fi
        if ! tail -n +"$((mark + 1))" "$log" | grep -q 'Could not get lock\|Unable to lock'; then
            break
        fi
        ((attempt == 1)) && echo "Waiting for another package manager to finish..."
        sleep 10
    done
    echo "error: apt-get $1 failed; the end of $log:" >&2
    tail -n 25 "$log" >&2
    return 1
}

# The fuzzing toolchain, installed only by ./test --fuzz.
BW_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

bw_ensure_deps() {
    if ! command -v dpkg-query >/dev/null 2>&1; then
        echo "error: dpkg-query not found; this setup is for Debian 12. Install these packages by hand:" >&2
        echo "  ${BW_PACKAGES[*]}" >&2
        return 1
    fi

    local missing
    mapfile -t missing < <(bw_missing_packages)
    if ((${#missing[@]} == 0)); then
        return 0
    fi

    BW_AS_ROOT=()
    if ((EUID != 0)); then
        # sudo may ask for a password here, before apt's output is sent to the log.
        if command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || { [[ -t 0 ]] && sudo -v; }; }; then
            BW_AS_ROOT=(sudo)
        else
            echo "error: missing packages: ${missing[*]}" >&2
            echo "Install them as root, then run this again:" >&2
            echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
            return 1
        fi
    fi

    echo "Installing missing packages: ${missing[*]}"
    local log
    log="$(mktemp "${TMPDIR:-/tmp}/bladewave-apt.XXXXXX.log")" || return 1
    bw_apt "$log" update || return 1
    bw_apt "$log" install -y --no-install-recommends "${missing[@]}" || return 1

    mapfile -t missing < <(bw_missing_packages)
    if ((${#missing[@]} != 0)); then
        echo "error: still missing after apt-get install: ${missing[*]} (see $log)" >&2
        return 1
    fi
    rm -f "$log"
}

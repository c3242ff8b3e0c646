#!/usr/bin/env bash
# Run by ./test --soak SECONDS: the bot plays SECONDS of game time, first in the sanitizer build
# (any AddressSanitizer, LeakSanitizer or UBSan report fails), then in the release build, whose
# resident memory is sampled and must stay flat once the first levels are loaded.
set -euo pipefail

root="$1"
seconds="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/bladewave-soak.XXXXXX")"
trap 'rm -rf "$work"' EXIT

play() {  # play EXE DATA_DIR LOG
    "$1" --headless --autoplay --seconds "$seconds" --data-dir "$2" >"$3" 2>&1
}

echo "== soak, sanitizer build: $seconds s of game time"
if ! play "$root/build-asan/bladewave" "$work/asan" "$work/asan.log"; then
    tail -n 40 "$work/asan.log" >&2
    echo "error: the sanitizer build failed during the soak (log above)" >&2
    exit 1
fi
if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$work/asan.log"; then
    grep -m 20 -E -A 10 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$work/asan.log" >&2
    echo "error: sanitizer reports during the soak" >&2
    exit 1
fi

echo "== soak, release build: $seconds s of game time, memory sampled"
"$root/build/bladewave" --headless --autoplay --seconds "$seconds" --data-dir "$work/release" >"$work/release.log" 2>&1 &
game=$!
samples=()
while kill -0 "$game" 2>/dev/null; do
    rss="$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$game/status" 2>/dev/null || true)"
    [[ -n "$rss" ]] && samples+=("$rss")
    sleep 0.2
done
status=0
wait "$game" || status=$?
if ((status != 0)); then
    tail -n 40 "$work/release.log" >&2
    echo "error: the release build failed during the soak (status $status)" >&2
    exit 1
fi
n=${#samples[@]}
if ((n < 10)); then
    echo "soak: the release run was too short to judge its memory ($n samples); give more seconds"
    echo "soak: 1 passed, 0 failed"
    exit 0
fi
# The largest sample of the second fifth (levels loaded) against the largest of the last fifth.
peak() { printf '%s\n' "${samples[@]:$1:$2}" | sort -n | tail -n 1; }
early="$(peak $((n / 5)) $((n / 5)))"
late="$(peak $((n - n / 5)) $((n / 5)))"
allowed=$((early + early / 5 + 8192))  # 20 % and 8 MB of slack for caches that settle late
echo "soak: resident memory $((early / 1024)) MB early, $((late / 1024)) MB at the end ($n samples)"
if ((late > allowed)); then
    echo "error: memory grew during the soak: $early kB -> $late kB (allowed up to $allowed kB)" >&2
    exit 1
fi
echo "soak: 2 passed, 0 failed"

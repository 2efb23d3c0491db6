# Shared helpers of the end-to-end scripts: each script gets the game binary and the build dir.
set -euo pipefail
GAME=$1
BUILD=$2
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/menagerie-e2e.XXXXXX")
trap "[ -n \"${MENAGERIE_KEEP_E2E:-}\" ] || rm -rf \"$WORK\"" EXIT
cd "$WORK"

fail() { echo "FAIL: $*" >&2; exit 1; }
png() { "$(dirname "$GAME")/tests/png_probe" "$@"; }
# Runs the game headless and repeatable; extra arguments follow.
play() { "$GAME" --headless --fixed-step --seed 1 --data "$BUILD/data" "$@"; }
# The same, in the engine's test scene instead of the splash and the menus.
play_engine() { play --state enginetest "$@"; }

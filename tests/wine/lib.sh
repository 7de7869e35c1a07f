# The end-to-end steps for a script that knows the tests' Wine session by
# WINE_DIR alone (the Windows zip's test): the program runs under it.
PROGRAM_LAUNCHER=$(printf '%q ' "$(dirname "${BASH_SOURCE[0]}")/wine-run" "$WINE_DIR")
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the installed game headless from another
# folder, as a player's machine has it: with the source tree out of sight where the system lets
# us hide it, and always proving the installed assets are the ones read.
#   installed_tree_runs.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "installed tree: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/hexhold libexec/hexhold/hexhold share/hexhold/config/game.json share/applications/com.hexhold.game.desktop \
            share/metainfo/com.hexhold.game.metainfo.xml \
            share/icons/hicolor/16x16/apps/com.hexhold.game.png \
            share/icons/hicolor/512x512/apps/com.hexhold.game.png; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
ls "$prefix"/share/hexhold/sounds/*.wav >/dev/null 2>&1 || fail "no synthesised sounds installed"

mkdir "$work/elsewhere"
cd "$work/elsewhere"
play=("$prefix/bin/hexhold" --headless --seconds 5 --no-analytics --data-dir "$work/data")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
if unshare --mount --propagation private true 2>/dev/null; then
  # An empty folder over the source tree, in a mount namespace of this run only.
  unshare --mount --propagation private sh -c \
    'mount -t tmpfs none "$1" && shift && [ ! -e "$0/assets" ] && "$@"' \
    "$source_dir" "$source_dir" "${play[@]}" >"$work/run.txt" 2>&1 ||
    { cat "$work/run.txt" >&2; fail "the installed game did not run with the source tree hidden"; }
else
  "${play[@]}" >"$work/run.txt" 2>&1 || { cat "$work/run.txt" >&2; fail "the installed game did not run"; }
fi
"$prefix/bin/hexhold" --check-assets >/dev/null || fail "the installed assets do not pass the check"

# A broken installed scene must stop it: the installed folder is the one it reads.
echo '{' >"$prefix/share/hexhold/scene/island.json"
if "$prefix/bin/hexhold" --check-assets >"$work/check.txt" 2>&1; then
  fail "a broken installed scene passed the check: the game reads another folder"
fi
# --assets still wins over the installed folder.
"$prefix/bin/hexhold" --check-assets --assets "$source_dir/assets" >/dev/null ||
  fail "--assets did not take the folder it was given"
echo "installed tree ok"

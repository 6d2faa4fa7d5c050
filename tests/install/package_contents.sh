#!/usr/bin/env bash
# Makes the Debian package from the build as it is (no second build) and checks what it holds
# and what it declares.
#   package_contents.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.txt" 2>&1 ||
  { cat "$work/cpack.txt" >&2; fail "cpack failed"; }
deb=$(ls "$work"/hexhold_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no hexhold_*.deb"
dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/contents.txt"
for file in ./usr/bin/hexhold ./usr/libexec/hexhold/hexhold ./usr/share/hexhold/config/game.json ./usr/share/hexhold/scene/island.json \
            ./usr/share/applications/com.hexhold.game.desktop \
            ./usr/share/metainfo/com.hexhold.game.metainfo.xml \
            ./usr/share/icons/hicolor/48x48/apps/com.hexhold.game.png \
            ./usr/share/icons/hicolor/512x512/apps/com.hexhold.game.png; do
  grep -qxF "$file" "$work/contents.txt" || fail "$file is not in the package"
done
grep -q '^\./usr/share/hexhold/sounds/.*\.wav$' "$work/contents.txt" || fail "no sounds in the package"
if grep -q '\.made$' "$work/contents.txt"; then fail "build stamps are in the package"; fi

[ "$(dpkg-deb -f "$deb" Package)" = hexhold ] || fail "the package is not named hexhold"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "its version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
# Found by dpkg-shlibdeps from the program, and the two the game opens at run time.
for dependency in libc6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libepoxy0 libfontconfig1 libgl1 \
                  fonts-wqy-microhei; do
  echo "$depends" | grep -q "\b$dependency\b" || fail "Depends lacks $dependency: $depends"
done
echo "package ok: $(basename "$deb")"

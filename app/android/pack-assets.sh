#!/usr/bin/env bash
# The app's assets, as the Gradle build packages them and the tests check them: the
# authored resources (resources/), a desktop build's generated ones over them (the
# desktop's search order, so the one folder answers every look-up the desktop answers:
# each locale's loose pictures, sheets, tables and stories), the phone's fontconfig set-up,
# and a hash of it all (orvel-assets.id) that tells the app when to unpack them again.
#   pack-assets.sh OUT GENERATED_RESOURCES
# OUT is replaced whole. The generated resources must be a complete generation of these
# sources (their .assetgen-stamp is checked, as the desktop build checks a reused one):
# an older one would lack pictures the game looks up. CMAKE names the cmake to use.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 OUT GENERATED_RESOURCES" >&2; exit 2; }
out=$1
generated=$2
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
authored=$src/resources
fontconfig=$here/app/src/main/fontconfig

if [ ! -f "$generated/.assetgen-stamp" ]; then
    echo "No generated resources in $generated: build the desktop game first" \
         "(cmake --preset dev && cmake --build build/dev) or set orvel.resources" >&2
    exit 1
fi
want=$(mktemp)
trap 'rm -f "$want"' EXIT
"${CMAKE:-cmake}" -DORVEL_SOURCE_DIR="$src" -DSTAMP="$want" -P "$src/cmake/OrvelAssetStamp.cmake"
if [ "$(tr -d '[:space:]' <"$generated/.assetgen-stamp")" != "$(tr -d '[:space:]' <"$want")" ]; then
    echo "The resources in $generated were generated from other sources than these" \
         "(their .assetgen-stamp differs): build the desktop game again, or set orvel.resources" \
         "to the generated resources of a build of these sources" >&2
    exit 1
fi

rm -rf "$out"
mkdir -p "$out/fontconfig"
cp -R "$authored/." "$out/"
cp -R "$generated/." "$out/"
cp -R "$fontconfig/." "$out/fontconfig/"

# Every file's path and bytes in path order; the id file itself is written after.
id=$(
    cd "$out"
    find . -type f -print0 | LC_ALL=C sort -z | while IFS= read -r -d '' f; do
        printf '%s\0' "${f#./}"
        cat -- "$f"
    done | sha256sum | cut -d' ' -f1
)
printf '%s\n' "$id" >"$out/orvel-assets.id"

#!/bin/sh
# Makes the embedded fonts in assets/fonts/ again: fetches the WOFF 1 subsets of each face from
# the npm registry and joins them with this build's qm_font_merger (see assets/fonts/README.md).
# Needs npm (Debian: sudo apt-get install npm) and the network. Run by hand; the build never
# downloads anything.
set -eu
usage="usage: sh $0
  makes the embedded fonts in assets/fonts/ again: fetches the font packages with npm (needs
  the network) and joins each face's subsets with this build's qm_font_merger"
. "$(dirname "$0")/lib/command-line.sh"
answer_help "$@"
takes_no_arguments "$@"
cd "$(dirname "$0")/.."

if ! command -v npm >/dev/null 2>&1; then
    echo "merge-fonts.sh needs npm to fetch the font packages (Debian: sudo apt-get install npm); nothing was changed" >&2
    exit 1
fi

[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target qm_font_merger
merger="$PWD/build/tools/qm_font_merger"
out="$PWD/assets/fonts"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

for package in @fontsource/asap@5.3.0 @fontsource/mogra@5.0.13 @fontsource/chelsea-market@5.3.0; do
    name=$(echo "$package" | sed 's|@fontsource/||; s|@.*||')
    mkdir "$name"
    tar -xzf "$(npm pack --silent "$package")" -C "$name"
done

# Latin first: its glyphs keep their numbers and every later subset only adds characters.
for weight in 400 500 600 700; do
    f=asap/package/files/asap
    "$merger" "$out/asap-$weight-normal.woff" \
        "$f-latin-$weight-normal.woff" "$f-latin-ext-$weight-normal.woff" "$f-vietnamese-$weight-normal.woff"
done

f=mogra/package/files/mogra
"$merger" "$out/mogra-400-normal.woff" \
    "$f-latin-400-normal.woff" "$f-latin-ext-400-normal.woff" "$f-gujarati-400-normal.woff"

f=chelsea-market/package/files/chelsea-market
"$merger" "$out/chelsea-market-400-normal.woff" "$f-latin-400-normal.woff" "$f-latin-ext-400-normal.woff"

for name in asap mogra chelsea-market; do
    cp "$name/package/LICENSE" "$out/LICENSE-$name.txt"
done

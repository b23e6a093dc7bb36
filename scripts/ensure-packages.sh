#!/bin/sh
# Installs the Debian 12 packages the build needs, only those that are missing.
#   sh scripts/ensure-packages.sh [--test-fonts]
# --test-fonts adds the fonts the tests draw names in other scripts with: Japanese, Chinese
# and Korean (fonts-wqy-microhei), Thai (fonts-tlwg-garuda) and Devanagari (fonts-lohit-deva);
# Hebrew and Arabic come from DejaVu Sans (fonts-dejavu-core), which shapes them.
set -eu
usage="usage: sh $0 [--test-fonts]
  installs the Debian 12 packages the build needs that are missing (apt-get, with sudo when not
  root); --test-fonts adds the fonts the tests draw names in other scripts with"
. "$(dirname "$0")/lib/command-line.sh"
answer_help "$@"

packages="build-essential cmake ninja-build pkg-config lld libgtest-dev libbenchmark-dev \
fonts-dejavu-core juce-modules-source \
libfreetype-dev libfontconfig-dev libharfbuzz-dev libfribidi-dev libutf8proc-dev libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev \
libpng-dev libjpeg-dev zlib1g-dev libacl1-dev xvfb xauth"

for option in "$@"; do
    case "$option" in
        --test-fonts) packages="$packages fonts-wqy-microhei fonts-tlwg-garuda fonts-lohit-deva" ;;
        *) refuse_argument "$option" "it takes --test-fonts only" ;;
    esac
done

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -n "$missing" ]; then
    echo "Installing:$missing"
    if [ "$(id -u)" -eq 0 ]; then sudo_cmd=""; else sudo_cmd="sudo"; fi
    $sudo_cmd apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends $missing
fi

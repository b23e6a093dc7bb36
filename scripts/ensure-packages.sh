#!/bin/sh
# Installs the Debian 12 packages the build needs, only those that are missing.
set -eu

packages="build-essential cmake ninja-build pkg-config lld libgtest-dev libbenchmark-dev \
fonts-dejavu-core juce-modules-source libconcurrentqueue-dev \
libfreetype-dev libfontconfig-dev libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev \
libasound2-dev libpng-dev libjpeg-dev xvfb xauth"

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

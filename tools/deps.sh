#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, if any
# is missing. Safe to run again; asks for sudo only when it has to install.
set -euo pipefail

packages=(
    cmake g++ make pkg-config binutils file python3 gzip abigail-tools
    qtbase5-dev qtbase5-dev-tools qt5-qmake libqt5svg5-dev libpugixml-dev libxml2-dev libxml2-utils
    qttools5-dev-tools qttools5-dev
    fonts-dejavu-core
)
if [ $# -gt 0 ]; then
    packages+=("$@")
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

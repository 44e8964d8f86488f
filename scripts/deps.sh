#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing. With --tests
# also what only the tests use: lintian, which checks the game's Debian package.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libsdl2-dev libepoxy-dev libbullet-dev libglm-dev libopenal-dev libasound2-dev libsqlite3-dev
  nlohmann-json3-dev libpugixml-dev libcurl4-openssl-dev libcpp-httplib-dev libstb-dev libvorbis-dev zlib1g-dev
  libspdlog-dev libfmt-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core libegl-mesa0 libgl1-mesa-dri libegl1 libgles2 xvfb valgrind
)
[ "${1:-}" = --tests ] && packages+=(lintian)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# With --sanitizers also clang and its run-time libraries (libFuzzer, ASan, UBSan), which only
# the checked build tree needs.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  libboost-all-dev zlib1g-dev libssl-dev
  libprotobuf-dev protobuf-compiler
  liblua5.1-0-dev libtolua++5.1-dev
  libpng-dev libjpeg-dev libtiff-dev libwebp-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libminizip-dev libbson-dev nlohmann-json3-dev rapidjson-dev libxxhash-dev libplist-dev
  libcurl4-openssl-dev
  libegl-dev libgles-dev libegl1-mesa-dev libgles2-mesa-dev libegl-mesa0 libgl1-mesa-dri libglfw3-dev
  libopenal-dev libsndfile1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
if [ "${1:-}" = "--sanitizers" ]; then
  PACKAGES+=(clang libclang-rt-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "install-deps: missing packages (${missing[*]}) and not root" >&2; exit 1
  fi
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

#!/usr/bin/env bash
# Installs what building and testing Stakora needs on Debian 12, only what is missing.
set -euo pipefail
# GDAL and PROJ for the GIS exports; ogrinfo, cs2cs and ezdxf read them back in the tests.
PKGS=(cmake g++ make pkg-config qt6-base-dev libgl-dev libgtest-dev fonts-noto-cjk qt6-translations-l10n
      libgdal-dev gdal-bin proj-bin python3 python3-ezdxf qt6-svg-dev poppler-utils "$@")
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

#!/bin/sh
# Installs the Debian packages the build needs, skipping what is already there.
set -e
PKGS="g++ cmake ninja-build ccache pkg-config qt6-base-dev libqt6sql6-sqlite qt6-charts-dev libqt6opengl6-dev \
libfreexl-dev libzint-dev libgtest-dev libbenchmark-dev libsqlite3-dev libgl1-mesa-dev fonts-noto-cjk xvfb \
xauth poppler-utils qt6-translations-l10n python3-xlrd"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi

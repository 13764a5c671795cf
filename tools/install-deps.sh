#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when missing.
set -euo pipefail
# g++-mingw-w64-x86-64-posix cross-compiles the radio core for Windows; desktop-file-utils and
# appstream validate the installed desktop entry and metadata; dpkg-dev and lintian make and
# check the Debian package; fonts-noto-cjk and qt6-translations-l10n give the Chinese interface
# its glyphs and Qt's own dialogs (file, print) their Chinese texts; clang and its runtime
# (libFuzzer and the sanitizers) build the fuzz programs; openbox, xdotool, x11-utils, xclip,
# dbus-x11, at-spi2-core and python3-pyatspi let the acceptance walks drive the real program
# under Xvfb and read it as a screen reader does.
packages=(build-essential cmake pkg-config libgtest-dev qt6-base-dev qt6-serialport-dev
          libgl-dev xvfb xauth fonts-dejavu-core fonts-dejavu-extra locales poppler-utils
          g++-mingw-w64-x86-64-posix desktop-file-utils appstream dpkg-dev lintian file
          fonts-noto-cjk qt6-translations-l10n clang libclang-rt-14-dev
          openbox xdotool x11-utils xclip dbus dbus-x11 at-spi2-core python3-pyatspi)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"

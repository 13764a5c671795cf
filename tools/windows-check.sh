#!/usr/bin/env bash
# Cross-compiles for Windows with MinGW-w64 everything that needs no Qt (Qt for Windows is
# not to be had here): the radio core, the virtual radio library and the sources of the
# command line that use no Qt (its console handling among them). Unless --build-only is
# given, it also builds GoogleTest from Debian's sources and the core tests and runs them
# under Wine. Installs the compiler (and Wine) when missing. --no-run builds what the check runs,
# makes the Wine prefix it runs in, and stops there (./test does so before its test phase).
#   tools/windows-check.sh [--build-only] [--no-run] [BUILD_DIR]      (default BUILD_DIR: build-windows)
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=0
no_run=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=1; shift ;;
    --no-run) no_run=1; shift ;;
    *) break ;;
  esac
done
build=${1:-build-windows}

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

install_missing g++-mingw-w64-x86-64-posix
[ $build_only -eq 1 ] || install_missing googletest wine wine64

options=(-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Debug -DNVC_CORE_ONLY=ON)
[ $build_only -eq 1 ] || options+=(-DNVC_GTEST_SOURCE_DIR=/usr/src/googletest)
cmake -S . -B "$build" "${options[@]}" >/dev/null
if [ $build_only -eq 1 ]; then
  cmake --build "$build" -j "$(nproc)" --target nvc_core nvc_sim nvc_cli_without_qt
  echo "windows-check: the core, the virtual radio library and the command line's Qt-free sources build for Windows"
  exit 0
fi
cmake --build "$build" -j "$(nproc)" --target core_tests nvc_cli_without_qt

# A Wine prefix of our own inside the build folder, so that nothing of the user's changes.
cd "$build"
export WINEPREFIX=$PWD/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ $no_run -eq 1 ]; then
  # Making the prefix takes Wine several seconds: done here, the test run only runs tests.
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wine wineboot --init
    wineserver --wait
  fi
  exit 0
fi
mkdir -p "$WINEPREFIX"
cd bin
wine core_tests.exe --gtest_brief=1 "${NVC_GTEST_FILTER:+--gtest_filter=$NVC_GTEST_FILTER}"

#!/usr/bin/env bash
# Makes the Debian package of a build and checks it with lintian: no errors, no warnings.
#   package_check.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
out=$build/package-check
rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out.log" 2>&1 || { cat "$out.log"; exit 1; }
deb=$(ls "$out"/nvc11_*.deb)
dpkg-deb -f "$deb" Package Version Architecture Section Maintainer Depends
dpkg-deb -f "$deb" Depends | grep -q "libqt6widgets6" || { echo "FAIL: shlibdeps found no Qt dependency" >&2; exit 1; }
lintian --fail-on error,warning "$deb"
rm -rf "$out" "$out.log"
echo "package check passed: $(basename "$deb")"

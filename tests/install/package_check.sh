#!/usr/bin/env bash
# Checks the Debian package of a build with lintian: no errors, no warnings and, among the
# informational tags, none about hardening in a hardened build (the programs carry Debian's
# hardening flags),
# and no home page unless one was configured. The package is
# the one NVC_PACKAGE_UNDER_TEST names (./test makes it before its test phase), otherwise
# one made here from the build.
#   package_check.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
out=$build/package-check
rm -rf "$out"
if [ -n "${NVC_PACKAGE_UNDER_TEST:-}" ]; then
  deb=$NVC_PACKAGE_UNDER_TEST
  [ -f "$deb" ] || { echo "FAIL: no package $deb" >&2; exit 1; }
else
  cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out.log" 2>&1 || { cat "$out.log"; exit 1; }
  deb=$(ls "$out"/nvc11_*.deb)
fi
dpkg-deb -f "$deb" Package Version Architecture Section Maintainer Depends
dpkg-deb -f "$deb" Depends | grep -q "libqt6widgets6" || { echo "FAIL: shlibdeps found no Qt dependency" >&2; exit 1; }
lintian -I --fail-on error,warning "$deb" | tee "$out.lintian"
# Only a hardened build carries the flags: the sanitizer build (what ./test makes) checks
# more than they would and goes without them, and fortified calls need an optimised build.
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
case "$(cached NVC_HARDENING)/$(cached NVC_SANITIZE)/$(cached CMAKE_BUILD_TYPE)" in
  ON/OFF/Release | ON/OFF/RelWithDebInfo | ON/OFF/MinSizeRel) hardened=yes ;;
  *) hardened=no ;;
esac
if [ "$hardened" = yes ] && grep -q "hardening-" "$out.lintian"; then
  echo "FAIL: a program lacks a hardening flag" >&2
  exit 1
fi
[ "$hardened" = yes ] || echo "hardening flags not checked: this build is not a hardened one"
configured_homepage=$(sed -n 's/^NVC_HOMEPAGE:STRING=//p' "$build/CMakeCache.txt")
[ -n "$configured_homepage" ] || [ -z "$(dpkg-deb -f "$deb" Homepage)" ] ||
  { echo "FAIL: a home page nobody configured: $(dpkg-deb -f "$deb" Homepage)" >&2; exit 1; }
rm -f "$out.lintian"
rm -rf "$out" "$out.log"
echo "package check passed: $(basename "$deb")"

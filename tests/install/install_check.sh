#!/usr/bin/env bash
# Installs the build into a DESTDIR and runs the installed programs as a user would: from
# an empty working directory, with a home of their own. They must find the installed
# catalogue, keep their settings in the per-user folder (or in the working directory when
# it holds system.ini), and the desktop program must start.
#   install_check.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
radio_pid=
cleanup() {
  [ -n "$radio_pid" ] && kill "$radio_pid" 2>/dev/null && wait "$radio_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

root=$tmp/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
bin=$root/usr/bin
for file in bin/nvc11 bin/nvc11-cli bin/nvc11-radio share/nvc11/language.sys share/nvc11/help/index.html \
            share/applications/org.nvc11.nvc11.desktop share/metainfo/org.nvc11.nvc11.metainfo.xml \
            share/icons/hicolor/48x48/apps/nvc11.png share/icons/hicolor/128x128/apps/nvc11.png \
            share/icons/hicolor/256x256/apps/nvc11.png share/icons/hicolor/scalable/apps/nvc11.svg \
            share/man/man1/nvc11.1.gz share/man/man1/nvc11-cli.1.gz share/man/man1/nvc11-radio.1.gz \
            share/bash-completion/completions/nvc11-cli share/doc/nvc11/copyright; do
  [ -f "$root/usr/$file" ] || fail "not installed: /usr/$file"
done

export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config
settings=$XDG_CONFIG_HOME/nvc11/system.ini
mkdir -p "$HOME" "$tmp/work"
cd "$tmp/work"

# Each program names its version and edition, the desktop program without a display too.
for program in nvc11 nvc11-cli nvc11-radio; do
  version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$bin/$program" --version 2>&1) ||
    fail "$program --version: $version"
  grep -Eq "^$program [0-9]+\.[0-9]+ \(edition [a-z0-9-]+\)$" <<<"$version" || fail "$program --version printed: $version"
done

# The bash completion completes the last name of a comma-separated port list and offers the
# transfer options. Its helpers from the bash-completion package are stood in for here.
completion_reply() {
  bash -c '
    _init_completion() { cur=${COMP_WORDS[COMP_CWORD]}; prev=${COMP_WORDS[COMP_CWORD-1]}; words=("${COMP_WORDS[@]}"); cword=$COMP_CWORD; }
    _filedir() { :; }
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    _nvc11_cli
    printf "%s\n" "${COMPREPLY[@]}"' completion "$root/usr/share/bash-completion/completions/nvc11-cli" "$@"
}
# (Replies are taken whole before they are searched: grep -q stops reading at its match.)
reply=$(completion_reply nvc11-cli fleet write --ports com1,co)
grep -qx "com1,com2" <<<"$reply" || fail "--ports com1,co completes to: $(tr '\n' ' ' <<<"$reply")"
reply=$(completion_reply nvc11-cli read --re)
grep -qx -- "--reply-wait" <<<"$reply" || fail "read --re completes to: $reply"
reply=$(completion_reply nvc11-cli align --port com1 radio.dat readback 14 --in)
grep -qx -- "--interval" <<<"$reply" || fail "align --in completes to: $reply"

# The command line finds the installed catalogue from an empty working directory.
"$bin/nvc11-cli" --help | grep -q "^  read" || fail "nvc11-cli --help lists no commands"
"$bin/nvc11-cli" new radio.dat 2>err || fail "nvc11-cli new: $(cat err)"
[ ! -s err ] || fail "nvc11-cli new complained: $(cat err)"
"$bin/nvc11-cli" show radio.dat >show 2>err || fail "nvc11-cli show: $(cat err)"
grep -q "RX Freq (MHz)" show || fail "nvc11-cli show printed no catalogue texts"
[ ! -e "$settings" ] || fail "settings written without a change"

# Without any catalogue the error names every place searched.
mv "$root/usr/share/nvc11/language.sys" "$tmp/language.sys"
"$bin/nvc11-cli" show radio.dat >/dev/null 2>err || true
grep -q "$tmp/work/language.sys" err && grep -q "$root/usr/share/nvc11/language.sys" err \
  || fail "missing catalogue not reported with its places: $(cat err)"
mv "$tmp/language.sys" "$root/usr/share/nvc11/language.sys"

# A read keeps the port choice in the per-user settings, created on that first write.
"$bin/nvc11-radio" --demo --link "$tmp/radio" >/dev/null &
radio_pid=$!
for _ in $(seq 100); do [ -e "$tmp/radio" ] && break; sleep 0.05; done
"$bin/nvc11-cli" read --port "$tmp/radio" read.dat >/dev/null 2>err || fail "nvc11-cli read: $(cat err)"
grep -qx "com=$tmp/radio" "$settings" || fail "port choice not in $settings"
[ ! -e system.ini ] || fail "settings written into the working directory"
"$bin/nvc11-cli" read again.dat >/dev/null 2>err || fail "read with the remembered port: $(cat err)"

# A working directory with system.ini runs portable: settings stay there.
mkdir "$tmp/portable" && cd "$tmp/portable"
: >system.ini
"$bin/nvc11-cli" read --port "$tmp/radio" read.dat >/dev/null 2>err || fail "portable read: $(cat err)"
grep -qx "com=$tmp/radio" system.ini || fail "portable run did not keep its port in ./system.ini"
cd "$tmp/work"

# The desktop program starts from there and runs until stopped.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$bin/nvc11" >out 2>&1 || status=$?
[ $status -eq 124 ] || fail "nvc11 ended by itself (status $status): $(cat out)"

# The desktop entry and the AppStream metadata pass their validators where installed.
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/org.nvc11.nvc11.desktop" || fail "desktop entry"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/org.nvc11.nvc11.metainfo.xml" >out 2>&1 \
    || fail "metainfo: $(cat out)"
fi
echo "install check passed"

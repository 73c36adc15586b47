#!/bin/sh
# The installed menu entries and AppStream metadata pass the freedesktop
# validators. Skipped (77) only when a validator is not installed.
# Usage: metadata-test.sh CMAKE BUILD_DIR VERSION
set -eu
cmake=$1
build=$2
version=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=expected-files.sh
. "$here/expected-files.sh"

for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (./dev setup installs it)"; exit 77; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
HOME=$tmp/home
export HOME
mkdir -p "$HOME"
prefix=$tmp/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; fail "install"; }

for program in mapwright modgate; do
    entry=$prefix/share/applications/$program.desktop
    # Hints (such as one entry in two menus, as the map generator is meant to be) are not faults.
    desktop-file-validate --no-hints "$entry" || fail "desktop-file-validate $program.desktop"
    metainfo=$prefix/share/metainfo/org.hw2tools.$program.metainfo.xml
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate $program"
    grep -Fq "<launchable type=\"desktop-id\">$program.desktop</launchable>" "$metainfo" ||
        fail "$program metadata does not launch $program.desktop"
    grep -Fqx "Icon=$program" "$entry" || fail "$program.desktop names another icon"
    grep -Fq "<release version=\"$version\"" "$metainfo" ||
        fail "$program metadata has no release entry for this version"
done
echo "menu entries and metadata: ok"

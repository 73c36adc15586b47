#!/bin/sh
# The Debian package: built with CPack, holding exactly the installed files
# under /usr plus its copyright and changelog, with the runtime dependencies,
# installing and removing cleanly in a temporary root, and with no lintian
# error. Skipped (77) only when a Debian packaging tool is not installed.
# Usage: package-test.sh CPACK BUILD_DIR SAMPLE_DIR VERSION
set -eu
cpack=$1
build=$2
samples=$3
version=$4
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=expected-files.sh
. "$here/expected-files.sh"

tools="dpkg dpkg-deb dpkg-shlibdeps lintian"
[ "$(id -u)" -eq 0 ] || tools="$tools fakeroot"
for tool in $tools; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (./dev setup installs it)"; exit 77; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
HOME=$tmp/home
export HOME
mkdir -p "$HOME"

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
    { cat "$tmp/cpack.log"; fail "cpack"; }
deb=$(find "$tmp/out" -maxdepth 1 -name '*.deb')
[ "$(printf '%s\n' "$deb" | wc -l)" -eq 1 ] && [ -n "$deb" ] || fail "expected one package, found: $deb"

# Contents
{
    expected_files "$samples"
    printf '%s\n' share/doc/hw2tools/changelog.gz share/doc/hw2tools/copyright
} | sed 's|^|usr/|' | LC_ALL=C sort >"$tmp/expected"
dpkg-deb -c "$deb" >"$tmp/contents"
awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' "$tmp/contents" | LC_ALL=C sort >"$tmp/found"
same_list "$tmp/expected" "$tmp/found" "package contents"
awk '$2 != "root/root" { print }' "$tmp/contents" >"$tmp/owners"
[ ! -s "$tmp/owners" ] || fail "files not owned by root: $(cat "$tmp/owners")"

# Control fields
[ "$(dpkg-deb -f "$deb" Package)" = hw2tools ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libjpeg62-turbo qt6-qpa-plugins; do
    case ", $depends" in
        *", $needed"[\ ,]* | *", $needed") ;;
        *) fail "Depends lacks $needed: $depends" ;;
    esac
done
case ", $(dpkg-deb -f "$deb" Recommends)," in
    *", wine,"*) ;;
    *) fail "wine is not recommended" ;;
esac

# Install into and remove from a temporary root. The root's package database
# knows none of the dependencies, hence --force-depends.
root=$tmp/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
: >"$root/var/lib/dpkg/status"
: >"$root/var/lib/dpkg/available"
as_root=""
[ "$(id -u)" -eq 0 ] || as_root=fakeroot
dpkg_root() {
    $as_root dpkg --root="$root" --force-not-root --force-depends --force-bad-path --log=/dev/null "$@"
}
dpkg_root --install "$deb" >"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log"; fail "dpkg --install"; }
dpkg_root --status hw2tools | grep -qx "Status: install ok installed" || fail "not installed"
files_under "$root/usr" | sed 's|^|usr/|' >"$tmp/installed"
same_list "$tmp/expected" "$tmp/installed" "installed files"
grep -Fqx 'Exec="/usr/libexec/hw2tools/first-start" "/usr/bin/mapwright"' \
    "$root/usr/share/applications/mapwright.desktop" || fail "the menu entry does not name /usr paths"
grep -Fq "samples='/usr/share'" "$root/usr/libexec/hw2tools/first-start" || fail "first-start does not look in /usr/share"
[ "$("$root/usr/bin/modgate" --version)" = "modgate $version" ] || fail "installed modgate --version"

dpkg_root --purge hw2tools >"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log"; fail "dpkg --purge"; }
left=$(cd "$root" && find . -path ./var -prune -o ! -name . -print)
[ -z "$left" ] || fail "left after removal: $left"

# lintian: errors fail the test; warnings are shown.
status=0
lintian --fail-on error "$deb" >"$tmp/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$tmp/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian reports errors (status $status)"
echo "debian package: ok"

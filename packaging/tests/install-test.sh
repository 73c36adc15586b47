#!/bin/sh
# `cmake --install` into a temporary prefix: exactly the expected files, the
# menu entries naming the installed paths, and the first-start script making a
# workspace once and leaving an existing one alone.
# Usage: install-test.sh CMAKE BUILD_DIR SAMPLE_DIR
set -eu
cmake=$1
build=$2
samples=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=expected-files.sh
. "$here/expected-files.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
HOME=$tmp/home
export HOME
unset XDG_DATA_HOME WINEPREFIX || true
mkdir -p "$HOME"

"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; fail "install"; }

# Layout
expected_files "$samples" >"$tmp/expected"
files_under "$prefix" >"$tmp/found"
same_list "$tmp/expected" "$tmp/found" "installed files"
[ ! -e "$prefix/share/modgate/sample/shaders" ] || fail "the package ships stand-in shader sets"
[ -z "$(find "$prefix" -type d -empty)" ] || fail "empty folders: $(find "$prefix" -type d -empty)"
while IFS= read -r file; do
    case "$file" in
        bin/* | libexec/hw2tools/first-start) [ -x "$prefix/$file" ] || fail "$file is not executable" ;;
        *) [ ! -x "$prefix/$file" ] || fail "$file is executable" ;;
    esac
done <"$tmp/found"
for program in mapwright modgate; do
    exec_line="Exec=\"$prefix/libexec/hw2tools/first-start\" \"$prefix/bin/$program\""
    grep -Fqx "$exec_line" "$prefix/share/applications/$program.desktop" ||
        fail "$program.desktop does not run: $exec_line"
done

# First start, with stand-ins that record where and how they were started.
start=$prefix/libexec/hw2tools/first-start
mkdir "$tmp/fake"
for program in mapwright modgate; do
    cat >"$tmp/fake/$program" <<'FAKE'
#!/bin/sh
{ pwd; echo "$WINEPREFIX"; for a in "$@"; do echo "[$a]"; done; } >"$RECORD"
FAKE
    chmod +x "$tmp/fake/$program"
done
RECORD=$tmp/record
export RECORD

"$start" "$tmp/fake/mapwright" one "two words" || fail "first start of mapwright"
workspace=$HOME/.local/share/mapwright
diff -r "$prefix/share/mapwright/sample" "$workspace" >&2 || fail "workspace is not a copy of the sample"
# No WINEPREFIX is made up: the programs' own default stands, and a prefix
# the launcher keeps with the game folder is not overridden.
printf '%s\n' "$workspace" "" "[one]" "[two words]" >"$tmp/want"
same_list "$tmp/want" "$RECORD" "mapwright started in its workspace with no WINEPREFIX of its own and its arguments"
[ -z "$(find "$HOME/.local/share" -name '.mapwright.*')" ] || fail "a partial copy was left behind"

# The user's changes survive the next start: nothing is copied again.
echo "the user's own" >"$workspace/scripts/squadron.dat"
rm "$workspace/scripts/nebula.dat"
"$start" "$tmp/fake/mapwright" || fail "second start of mapwright"
[ "$(cat "$workspace/scripts/squadron.dat")" = "the user's own" ] || fail "the workspace was overwritten"
[ ! -e "$workspace/scripts/nebula.dat" ] || fail "a removed file came back"
[ "$(head -n 1 "$RECORD")" = "$workspace" ] || fail "second start ran elsewhere"

# An empty workspace folder is the user's too.
mkdir -p "$HOME/.local/share/modgate"
"$start" "$tmp/fake/modgate" || fail "start of modgate in an empty workspace"
[ -z "$(ls -A "$HOME/.local/share/modgate")" ] || fail "an existing empty workspace was filled"

# XDG_DATA_HOME and WINEPREFIX chosen by the user are kept; a relative data home is ignored.
XDG_DATA_HOME=$tmp/data WINEPREFIX=$tmp/games "$start" "$tmp/fake/modgate" || fail "start with XDG_DATA_HOME"
diff -r "$prefix/share/modgate/sample" "$tmp/data/modgate" >&2 || fail "modgate workspace is not a copy of the sample"
printf '%s\n' "$tmp/data/modgate" "$tmp/games" >"$tmp/want"
same_list "$tmp/want" "$RECORD" "modgate started in \$XDG_DATA_HOME/modgate with the user's prefix"
rm -rf "$HOME/.local/share/modgate"
(cd "$tmp" && XDG_DATA_HOME=data "$start" "$tmp/fake/modgate") || fail "start with a relative XDG_DATA_HOME"
[ "$(head -n 1 "$RECORD")" = "$HOME/.local/share/modgate" ] || fail "a relative XDG_DATA_HOME was used"

# Refused: no program, a relative program, a program without an installed sample.
status=0; "$start" 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "no program: status $status"
status=0; "$start" fake/mapwright 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "relative program: status $status"
status=0; "$start" "$tmp/fake/other" 2>/dev/null || status=$?
[ "$status" -eq 1 ] && [ ! -e "$HOME/.local/share/other" ] || fail "program without a sample: status $status"

# The installed program itself, started the menu's way.
rm -rf "$workspace"
version=$("$start" "$prefix/bin/mapwright" --version) || fail "installed mapwright --version"
case "$version" in
    "mapwright "[0-9]*) ;;
    *) fail "installed mapwright --version printed: $version" ;;
esac
[ -d "$workspace/scripts" ] || fail "the menu's start of mapwright made no workspace"
echo "install layout and first start: ok"

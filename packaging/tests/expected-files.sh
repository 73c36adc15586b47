# Sourced by the install tests: the files an install puts under its prefix, one
# relative path a line, sorted. $1 is the repository's sample folder, whose
# program folders are installed whole.
expected_files() {
    {
        printf '%s\n' \
            bin/mapwright \
            bin/modgate \
            bin/wincmd \
            libexec/hw2tools/first-start \
            share/applications/mapwright.desktop \
            share/applications/modgate.desktop \
            share/icons/hicolor/48x48/apps/mapwright.png \
            share/icons/hicolor/48x48/apps/modgate.png \
            share/icons/hicolor/256x256/apps/mapwright.png \
            share/icons/hicolor/256x256/apps/modgate.png \
            share/icons/hicolor/scalable/apps/mapwright.svg \
            share/icons/hicolor/scalable/apps/modgate.svg \
            share/metainfo/org.hw2tools.mapwright.metainfo.xml \
            share/metainfo/org.hw2tools.modgate.metainfo.xml \
            share/man/man1/mapwright.1.gz \
            share/man/man1/modgate.1.gz \
            share/man/man1/wincmd.1.gz
        for program in mapwright modgate; do
            # The launcher's stand-in shader sets stay out of the package.
            (cd "$1/$program" && find . -path ./shaders -prune -o ! -type d -print) |
                sed "s|^\./|share/$program/sample/|"
        done
    } | LC_ALL=C sort
}

# The files under folder $1, relative to it, sorted.
files_under() {
    (cd "$1" && find . ! -type d) | sed 's|^\./||' | LC_ALL=C sort
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Compares two sorted lists given as files; names what is missing and extra.
same_list() {
    if ! cmp -s "$1" "$2"; then
        echo "expected (<) and found (>) differ:" >&2
        diff "$1" "$2" >&2 || true
        fail "$3"
    fi
}

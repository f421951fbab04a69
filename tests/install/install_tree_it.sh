#!/bin/bash
# The install tree: every file in place, the desktop entry and the MIME type valid (and the type
# found by the file's signature), the icon sizes, the manual pages rendering without warnings,
# and --help/--version of the three programs answering without a display.
set -euo pipefail
build=$1
source_dir=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null

sizes=(16 22 24 32 48 64 128 256)
files=(bin/olkmgr bin/olkctl bin/olknode-sim share/applications/olkmgr.desktop
       share/mime/packages/olkmgr.xml share/icons/hicolor/scalable/apps/olkmgr.svg)
for s in "${sizes[@]}"; do files+=("share/icons/hicolor/${s}x${s}/apps/olkmgr.png"); done
for p in olkmgr olkctl olknode-sim; do files+=("share/man/man1/$p.1.gz"); done
files+=(share/doc/olkmgr/copyright share/doc/olkmgr/changelog.Debian.gz)
for f in "${files[@]}"; do
  [ -s "$prefix/$f" ] || fail "missing $f"
done

out=$(desktop-file-validate "$prefix/share/applications/olkmgr.desktop" 2>&1) || fail "desktop entry: $out"
[ -z "$out" ] || fail "desktop entry: $out"
grep -qx 'MimeType=application/x-olkmgr-config;' "$prefix/share/applications/olkmgr.desktop" ||
  fail "desktop entry does not claim the configuration type"
xmllint --noout "$prefix/share/mime/packages/olkmgr.xml" || fail "MIME file does not parse"
xmllint --noout "$prefix/share/icons/hicolor/scalable/apps/olkmgr.svg" || fail "SVG icon does not parse"

# The MIME database built from the tree knows the extension and the signature.
update-mime-database "$prefix/share/mime" >/dev/null 2>&1 || fail "update-mime-database"
grep -q 'application/x-olkmgr-config:\*\.olc' "$prefix/share/mime/globs2" || fail "no *.olc glob"
grep -aq 'x-olkmgr-config' "$prefix/share/mime/magic" || fail "no signature magic"
sig=$(head -c 16 "$source_dir/examples/small.olc")
grep -aq "$sig" "$prefix/share/mime/magic" || fail "the magic is not the examples' signature ($sig)"

for s in "${sizes[@]}"; do
  png="$prefix/share/icons/hicolor/${s}x${s}/apps/olkmgr.png"
  [ -f "$png" ] || continue
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
  w=$(( (w1 << 24) | (w2 << 16) | (w3 << 8) | w4 )); h=$(( (h1 << 24) | (h2 << 16) | (h3 << 8) | h4 ))
  [ "$w" = "$s" ] && [ "$h" = "$s" ] || fail "${s}x${s} icon is ${w}x${h}"
done

for p in olkmgr olkctl olknode-sim; do
  page="$prefix/share/man/man1/$p.1.gz"
  [ -f "$page" ] || continue
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || fail "man -l $p.1"
  [ -z "$warnings" ] || fail "man -l $p.1 warns: $warnings"
  rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
  grep -q -- '--version' <<<"$rendered" || fail "$p.1 lacks --version"
  gzip -t "$page" || fail "$p.1.gz is not a valid gzip file"
  # help2man makes the SYNOPSIS from a "Usage:" line; the description is said once.
  grep -q '^SYNOPSIS' <<<"$rendered" || fail "$p.1 has no SYNOPSIS"
  [ "$(grep -c '^DESCRIPTION' <<<"$rendered")" = 1 ] || fail "$p.1 has not one DESCRIPTION"
  first=$(sed -n '/^DESCRIPTION/{n;p;q}' <<<"$rendered" | sed 's/^ *//' | cut -c1-40)
  [ -n "$first" ] && [ "$(grep -cF -- "$first" <<<"$rendered")" = 1 ] || fail "$p.1 says its description twice"

  version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$p" --version) ||
    fail "$p --version failed"
  [ "$version" = "$p 2.07C.0061" ] || fail "$p --version printed '$version'"
  # Taken whole first: grep -q stopping early would break the pipe under pipefail.
  help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$p" --help) || fail "$p --help failed"
  grep -qi '^usage:' <<<"$help" || fail "$p --help has no usage line"
done

# The documentation folder as Debian wants it: a machine-readable copyright file and the changelog.
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$prefix/share/doc/olkmgr/copyright" || fail "copyright is not in the machine-readable format"
zcat "$prefix/share/doc/olkmgr/changelog.Debian.gz" | head -n 1 | grep -q '^olkmgr (2.07C.0061-1) ' ||
  fail "changelog.Debian.gz does not begin with the package's version"

# The package: its version is the program's, and lintian finds no error in it.
if command -v cpack >/dev/null && command -v lintian >/dev/null; then
  packages=$(mktemp -d)
  (cd "$build" && cpack -G DEB -B "$packages" >/dev/null) || fail "cpack -G DEB"
  deb=$(ls "$packages"/olkmgr_*.deb 2>/dev/null | head -n 1)
  if [ -n "$deb" ]; then
    [ "$(dpkg-deb -f "$deb" Version)" = "2.07C.0061-1" ] || fail "package version is $(dpkg-deb -f "$deb" Version)"
    report=$(lintian --fail-on error "$deb" 2>&1) || fail "lintian finds errors: $report"
    echo "lintian: ${report:-clean}"
  else
    fail "no package was made"
  fi
  rm -rf "$packages"
else
  fail "cpack or lintian is missing (package lintian)"
fi

[ "$failures" = 0 ] || exit 1
echo "install tree complete: ${#files[@]} files"

#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what the desktop needs: the program, its XML
# module, its fonts, the sample, the tips, a valid desktop entry, the file type and the icons; then
# starts the installed program from that prefix (on Qt's offscreen platform) and checks it keeps
# running and gave the new user's style-set folder the tips file.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d /tmp/velmorant-install-XXXXXX)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/velmorant share/applications/velmorant.desktop share/mime/packages/velmorant.xml \
            share/icons/hicolor/scalable/apps/velmorant.svg \
            share/icons/hicolor/scalable/mimetypes/application-x-velmorant-qjf.svg \
            share/velmorant/samples/sample.qjf share/velmorant/tips.txt; do
  [ -e "$prefix/$file" ] || { echo "missing $file"; exit 1; }
done
ls "$prefix"/share/velmorant/fonts/*.ttf >/dev/null 2>&1 || { echo "no fonts installed"; exit 1; }
ls "$prefix"/lib*/velmorant/libvelmorant_xml.so >/dev/null 2>&1 || { echo "no XML module installed"; exit 1; }
[ -d "$prefix/share/velmorant/fonts/svg" ] || { echo "no glyph outlines installed"; exit 1; }
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$prefix/share/applications/velmorant.desktop"
fi
grep -q 'glob pattern="\*.qjf"' "$prefix/share/mime/packages/velmorant.xml"
if command -v xmllint >/dev/null 2>&1; then xmllint --noout "$prefix/share/mime/packages/velmorant.xml"; fi

export HOME=$prefix/home XDG_CONFIG_HOME=$prefix/config TMPDIR=$prefix/tmp
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$TMPDIR"
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
"$prefix/bin/velmorant" --version | grep -q Velmorant
style_sets="$HOME/Documents/Velmorant Equation Editor/Velmorant Solo/Velmorant User Data v7/StyleSets"
# The program keeps running; the tips file reaches the new user's folder once it is up, which a
# busy machine delays.
"$prefix/bin/velmorant" --single-window "$prefix/share/velmorant/samples/sample.qjf" >"$prefix/run.log" 2>&1 &
program=$!
for _ in $(seq 600); do
  cmp -s "$prefix/share/velmorant/tips.txt" "$style_sets/tips.txt" && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
if ! kill -0 "$program" 2>/dev/null; then
  status=0
  wait "$program" || status=$?
  echo "the installed program ended by itself (status $status):"; cat "$prefix/run.log"; exit 1
fi
kill "$program"
wait "$program" 2>/dev/null || true
cmp -s "$prefix/share/velmorant/tips.txt" "$style_sets/tips.txt" || { echo "a first start got no tips file"; exit 1; }
echo "passed: installed program runs from $prefix"

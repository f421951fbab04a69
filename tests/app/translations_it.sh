#!/bin/bash
# The German translation covers every text the GUI shows: lupdate, run over the sources on a copy
# of the translation file, finds no text without a finished translation and none that went away.
set -euo pipefail
lupdate=$1 generator=$2 project=$3 ts=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -DIN_FILE="$project" -DOUT_FILE="$work/project.json" -P "$generator" >/dev/null
cp "$ts" "$work/copy.ts"
"$lupdate" -silent -project "$work/project.json" "$@" -ts "$work/copy.ts"
status=0
for kind in unfinished vanished obsolete; do
  count=$(grep -c "type=\"$kind\"" "$work/copy.ts" || true)
  if [ "$count" != 0 ]; then
    echo "FAIL: $count $kind translations; their source texts:" >&2
    grep -B2 "type=\"$kind\"" "$work/copy.ts" | grep '<source>' >&2 || true
    status=1
  fi
done
[ "$status" = 0 ] && echo "translation complete: $(grep -c '<source>' "$work/copy.ts") texts"
exit $status

#!/usr/bin/env bash
# The XML module and the libraries behind it are loaded only by work that reads XML: an EPS export
# and the usage text load none of them, a MathML import loads the module (which shows that the check
# sees a load when there is one).
#   xml_module_loading_test.sh EQTOOL TEST_DATA
set -euo pipefail
eqtool=$1
data=$2
scratch=$(mktemp -d /tmp/velmorant-xml-loading-XXXXXX)
trap 'rm -rf "$scratch"' EXIT

# The XML files the dynamic loader opens while the command runs.
xml_files_loaded() {
  LD_DEBUG=files "$@" 2>&1 >/dev/null | grep -oE 'file=[^ ]*(velmorant_xml|xerces|xalan)[^ ]*' | sort -u || true
}

loaded=$(xml_files_loaded "$eqtool" export --to eps "$data/tools/x_plus_one.qjf" "$scratch/x.eps")
[ -s "$scratch/x.eps" ] || { echo "the EPS export wrote nothing"; exit 1; }
[ -z "$loaded" ] || { echo "an EPS export loaded: $loaded"; exit 1; }
loaded=$(xml_files_loaded "$eqtool" --help)
[ -z "$loaded" ] || { echo "the usage text loaded: $loaded"; exit 1; }
loaded=$(xml_files_loaded "$eqtool" import --from mathml "$data/app/batch/inputs/root.mml")
grep -q velmorant_xml <<<"$loaded" || { echo "a MathML import did not load the XML module"; exit 1; }
echo "passed"

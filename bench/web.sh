#!/bin/sh
# The web program's start, on a desktop and on a phone's slower processor
# and network, and its full-screen resize, in Chromium beside a bare canvas
# page and plotly.js; medians from one run, in some ten minutes:
#   sh bench/web.sh [WEB_BUILD [BENCH]]   (after make web; build-web by default)
# BENCH names another of bench/web's benchmarks (drops: bench/web-drops.sh).
# Its npm packages (plotly.js-dist-min, puppeteer-core) are the benches'
# alone, pinned by bench/web/package-lock.json, never shipped.
set -eu
site=$(cd "${1:-build-web}/site" && pwd)
bench=${2:-web}
cd "$(dirname "$0")/web"
if ! cmp -s package-lock.json node_modules/.installed-lock.json; then
    npm ci --ignore-scripts --no-audit --no-fund
    cp package-lock.json node_modules/.installed-lock.json
fi
exec node "$bench.mjs" "$site"

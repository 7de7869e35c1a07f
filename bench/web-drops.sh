#!/bin/sh
# Files of 1 GB and 3 GB given to the web program in Chromium and Firefox:
# the time to their box and the browser's memory, medians from one run:
#   sh bench/web-drops.sh [WEB_BUILD]   (after make web; build-web by default)
# Its npm package (puppeteer-core) is the bench's alone, as for bench/web.sh.
set -eu
site=$(cd "${1:-build-web}/site" && pwd)
cd "$(dirname "$0")/web"
if ! cmp -s package-lock.json node_modules/.installed-lock.json; then
    npm ci --ignore-scripts --no-audit --no-fund
    cp package-lock.json node_modules/.installed-lock.json
fi
exec node drops.mjs "$site"

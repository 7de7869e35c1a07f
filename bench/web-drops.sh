#!/bin/sh
# Files of 1 GB and 3 GB given to the web program in Chromium and Firefox:
# the time to their box and the browser's memory, medians from one run:
#   sh bench/web-drops.sh [WEB_BUILD]   (after make web; build-web by default)
exec sh "$(dirname "$0")/web.sh" "${1:-build-web}" drops

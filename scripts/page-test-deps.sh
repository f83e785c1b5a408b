#!/usr/bin/env bash
# Installs the page's test driver (puppeteer-core: it drives Debian's Chromium, it brings none)
# and Khronos's glTF validator, as tests/web/package-lock.json pins them, into DIR/node_modules
# from the npm registry, once.
#   scripts/page-test-deps.sh DIR
set -euo pipefail
dir=$1
source=$(cd "$(dirname "$0")/../tests/web" && pwd)
mkdir -p "$dir"
if ! cmp -s "$source/package-lock.json" "$dir/package-lock.json" || [ ! -d "$dir/node_modules/puppeteer-core" ]; then
  cp "$source/package.json" "$source/package-lock.json" "$dir/"
  command -v npm >/dev/null || { echo "npm is missing: install the Debian package npm"; exit 1; }
  (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

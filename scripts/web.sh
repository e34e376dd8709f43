#!/usr/bin/env bash
# Builds the web version of Corvalen (build/web/dist/, a static folder any web server can host) and serves it on
# this machine: the README's third command. It installs what it needs first.
# Usage: scripts/web.sh [--port N]   builds, then serves on http://127.0.0.1:8080 (or port N) until Ctrl+C
#        scripts/web.sh --lan [--port N]  the same, served to this machine's network too: it prints the address a
#                                    phone on the same network opens, to give the desktop game with --web-address
#        scripts/web.sh build        only builds (the page in build/web/dist/, the node module in build/web/node/)
set -euo pipefail
cd "$(dirname "$0")/.."

serve=true
port=8080
lan=()
while [ $# -gt 0 ]; do
  case "$1" in
    build) serve=false ;;
    --lan) lan=(--lan) ;;
    --port)
      if [ $# -lt 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]] || [ "$2" -gt 65535 ]; then
        echo "web.sh: --port needs a number from 0 to 65535" >&2
        exit 2
      fi
      port="$2"
      shift
      ;;
    *)
      echo "web.sh: unknown argument \"$1\"; use: scripts/web.sh [build] [--lan] [--port N]" >&2
      exit 2
      ;;
  esac
  shift
done

scripts/install-deps.sh --web

# SQLite's amalgamation comes from the npm package web/package-lock.json pins (no install scripts run). A folder
# installed from the same lock is kept, so SQLite is not rebuilt for nothing.
lock_sum="$(sha256sum web/package-lock.json | cut -d' ' -f1)"
stamp="web/node_modules/.corvalen-lock-sha256"
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$lock_sum" ]; then
  (cd web && npm ci --ignore-scripts --no-audit --no-fund)
  echo "$lock_sum" >"$stamp"
fi

cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
echo "web.sh: the game is in build/web/dist/ (and its node module in build/web/node/corvalen.js)"

if [ "$serve" = true ]; then
  exec node web/serve.js build/web/dist --port "$port" "${lan[@]}"
fi

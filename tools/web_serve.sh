#!/usr/bin/env bash
# Serves a web build as a static host should, with Debian's nginx and its static brotli module: a file's
# precompressed .br or .gz (written beside it by the build) to a browser that accepts it, the wasm as
# application/wasm, a year's cache lifetime for a versioned address (?v=, which the build gives every file
# the page loads) and no-cache for the page, the worker and anything unversioned. Only the page's own
# kinds of file are served, never the build's other files. Runs until stopped (Ctrl+C, SIGTERM).
#   tools/web_serve.sh [--listen [ADDRESS:]PORT] [--log FILE] [WEB_DIR]
# --log writes one line per response: the address asked for, the status, the bytes sent (headers
# included) and the encoding.
set -euo pipefail
dir=build/web
listen=8080
log=off
while [ $# -gt 0 ]; do
  case "$1" in
    --listen) listen=$2; shift 2 ;;
    --log) log="$2 hive"; shift 2 ;;
    -*) echo "usage: tools/web_serve.sh [--listen [ADDRESS:]PORT] [--log FILE] [WEB_DIR]" >&2; exit 2 ;;
    *) dir=$1; shift ;;
  esac
done
[ -f "$dir/index.html" ] || { echo "web_serve: no page '$dir/index.html' (build the web preset first)" >&2; exit 2; }
command -v nginx >/dev/null || { echo "web_serve: no nginx (run scripts/install-deps)" >&2; exit 2; }
brotli_module=/usr/lib/nginx/modules/ngx_http_brotli_static_module.so
[ -f "$brotli_module" ] || { echo "web_serve: no $brotli_module (run scripts/install-deps)" >&2; exit 2; }
dir=$(cd "$dir" && pwd)
conf=$(mktemp -d "${TMPDIR:-/tmp}/stackhive-serve.XXXXXX")
trap 'rm -rf "$conf"' EXIT
# A root master hands the work to the same user, who can read the build wherever it is.
user=""
[ "$(id -u)" -ne 0 ] || user="user root;"

cat > "$conf/nginx.conf" <<EOF
load_module $brotli_module;
$user
worker_processes 1;
pid $conf/nginx.pid;
error_log stderr warn;
events { worker_connections 256; }
http {
  log_format hive '\$request_uri \$status \$bytes_sent \$sent_http_content_encoding';
  access_log $log;
  log_not_found off;
  client_body_temp_path $conf/body;
  proxy_temp_path $conf/proxy;
  fastcgi_temp_path $conf/fastcgi;
  uwsgi_temp_path $conf/uwsgi;
  scgi_temp_path $conf/scgi;
  types {
    text/html html;
    text/javascript js;
    application/wasm wasm;
    application/octet-stream data;
    application/manifest+json webmanifest;
    image/png png;
    image/svg+xml svg;
    text/plain script txt;
  }
  default_type application/octet-stream;
  charset utf-8;
  charset_types text/javascript application/manifest+json image/svg+xml text/plain;
  sendfile on;
  server_tokens off;
  gzip_static on;
  brotli_static on;
  gzip_vary on;
  map \$arg_v \$hive_cache {
    "" "no-cache";
    default "public, max-age=31536000, immutable";
  }
  server {
    listen $listen;
    root $dir;
    index index.html;
    location / { return 404; }
    location = / { add_header Cache-Control no-cache always; }
    location = /index.html { add_header Cache-Control no-cache always; }
    location = /sw.js { add_header Cache-Control no-cache always; }
    location = /robots.txt { add_header Cache-Control no-cache always; }
    location ~ ^/(script/)?[A-Za-z0-9_.-]+\.(html|js|wasm|data|webmanifest|png|svg|script)\$ {
      add_header Cache-Control \$hive_cache always;
    }
  }
}
EOF
nginx -e stderr -p "$conf" -c "$conf/nginx.conf" -g 'daemon off;' &
server=$!
stopped=0
trap 'stopped=1; kill -TERM "$server" 2>/dev/null || true' INT TERM
status=0
wait "$server" || status=$?
# A signal ends the first wait at once; nginx is then on its way out.
if [ "$stopped" -eq 1 ]; then
  wait "$server" 2>/dev/null || true
  exit 0
fi
exit "$status"

#!/usr/bin/env bash
# Installs the build into a scratch prefix and starts the installed client from another folder:
# it must take its resources and its window module from where they were installed.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/hongyue lib/hongyue/hongyue-window.so share/hongyue/config.plist \
  share/hongyue/Info.plist share/applications/hongyue.desktop \
  share/icons/hicolor/128x128/apps/hongyue.png; do
  if [ ! -e "$prefix/$file" ]; then
    echo "not installed: $file" >&2
    exit 1
  fi
done
log=$(cd / && DISPLAY=:0 SDL_VIDEODRIVER=offscreen "$prefix/bin/hongyue" --seconds 0.5 \
  --documents "$prefix/documents" --scheduling-port 1 2>&1)
if ! grep -q "resources in $prefix/share/hongyue" <<<"$log" ||
  grep -q "running headless\|cannot load" <<<"$log"; then
  echo "$log" | head -20 >&2
  exit 1
fi

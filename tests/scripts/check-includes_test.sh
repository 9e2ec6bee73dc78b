#!/usr/bin/env bash
# The include check passes the repository as it stands and stops a tree with an upward include.
set -euo pipefail
source_dir=$1
check="$source_dir/scripts/check-includes"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/Sources" "$scratch/Platform"

"$check" "$source_dir"

write() { mkdir -p "$(dirname "$scratch/$1")"; printf '#include "%s"\n' "$2" >"$scratch/$1"; }
# Allowed: app on toolkit, toolkit on the platform, the engine on Foundation, the app on the
# protocol headers below the engine.
write Sources/Market/View/Chart.h Market/CustomClasses/Menu.h
write Sources/Market/CustomClasses/Menu.h UIKit/UIView.h
write Sources/Market/Tech/Calc.cpp Foundation/Log.h
write Sources/App/Start.cpp Protocol/MessageType.h
write Sources/Market/DataProvider/Record.h UIKit/UIColor.h
"$check" "$scratch"

# Upward: the toolkit reaching into a screen, Foundation reaching into UIKit, the protocol
# headers (which stand alone) reaching into Foundation, the engine using UIKit beyond the colour.
write Sources/Market/CustomClasses/Menu.h Market/ViewController/ScreenId.h
write Platform/Foundation/Log.h UIKit/UIView.h
write Sources/Protocol/MessageType.h Foundation/Log.h
write Sources/Market/DataProvider/Record.h UIKit/UIApplication.h
if errors=$("$check" "$scratch" 2>&1); then
  echo "upward includes were let through" >&2
  exit 1
fi
grep -q "Sources/Market/CustomClasses/Menu.h:1: toolkit includes Market/ViewController/ScreenId.h of the app layer" <<<"$errors"
grep -q "Platform/Foundation/Log.h:1: foundation includes UIKit/UIView.h of the uikit layer" <<<"$errors"
grep -q "Sources/Protocol/MessageType.h:1: protocol includes Foundation/Log.h of the foundation layer" <<<"$errors"
grep -q "Sources/Market/DataProvider/Record.h:1: engine includes UIKit/UIApplication.h, a header of the uikit layer it may not use" <<<"$errors"

#!/usr/bin/env bash
# The include check passes the repository as it stands and stops a tree with an upward include
# or with a header that another layer keeps to itself.
set -euo pipefail
source_dir=$1
check="$source_dir/scripts/check-includes"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/Sources" "$scratch/Platform"

"$check" "$source_dir"

write() { mkdir -p "$(dirname "$scratch/$1")"; printf '#include "%s"\n' "$2" >"$scratch/$1"; }
# Allowed: a view on the toolkit, the toolkit on the platform, the calculators on Foundation,
# the app on the protocol headers below the engine, the engine on the colour type.
write Sources/Market/View/Chart.h Market/CustomClasses/Menu.h
write Sources/Market/CustomClasses/Menu.h UIKit/UIView.h
write Sources/Market/Tech/Calc.cpp Foundation/Log.h
write Sources/App/Start.cpp Protocol/MessageType.h
write Sources/Market/DataProvider/Record.h UIKit/UIColor.h
write Sources/Market/DataProvider/Shade.h Graphics/Color.h
write Sources/Market/DataProvider/DataEngine+Quote.cpp Market/DataProvider/EngineSteps.h
"$check" "$scratch"

# Upward: the toolkit reaching into a screen, Foundation reaching into UIKit, the protocol
# headers (which stand alone) reaching into Foundation, the engine using UIKit beyond the colour,
# the helpers taking a font, the transport reaching into the engine, the calculators into the
# engine's records; a screen reaching for the engine's own steps.
write Sources/Market/CustomClasses/Menu.h Market/ViewController/ScreenId.h
write Platform/Foundation/Log.h UIKit/UIView.h
write Sources/Protocol/MessageType.h Foundation/Log.h
write Sources/Market/DataProvider/Record.h UIKit/UIApplication.h
write Sources/Util/Text.h UIKit/UIFont.h
write Sources/Socket/Link.h Market/DataProvider/ServerInfo.h
write Sources/Market/Tech/Calc.cpp Market/DataProvider/KLineItem.h
write Sources/Market/View/Chart.cpp Market/DataProvider/EngineSteps.h
if errors=$("$check" "$scratch" 2>&1); then
  echo "upward includes were let through" >&2
  exit 1
fi
grep -q "Sources/Market/CustomClasses/Menu.h:1: customclasses includes Market/ViewController/ScreenId.h of the viewcontroller layer" <<<"$errors"
grep -q "Platform/Foundation/Log.h:1: foundation includes UIKit/UIView.h of the uikit layer" <<<"$errors"
grep -q "Sources/Protocol/MessageType.h:1: protocol includes Foundation/Log.h of the foundation layer" <<<"$errors"
grep -q "Sources/Market/DataProvider/Record.h:1: dataprovider includes UIKit/UIApplication.h, a header of the uikit layer it may not use" <<<"$errors"
grep -q "Sources/Util/Text.h:1: util includes UIKit/UIFont.h, a header of the uikit layer it may not use" <<<"$errors"
grep -q "Sources/Socket/Link.h:1: socket includes Market/DataProvider/ServerInfo.h of the dataprovider layer" <<<"$errors"
grep -q "Sources/Market/Tech/Calc.cpp:1: tech includes Market/DataProvider/KLineItem.h of the dataprovider layer" <<<"$errors"
grep -q "Sources/Market/View/Chart.cpp:1: view includes Market/DataProvider/EngineSteps.h, which the dataprovider layer keeps to itself" <<<"$errors"

#!/usr/bin/env bash
# The engine-write check passes the repository as it stands, lets reads, comparisons and the
# engine's own writes through, and stops each kind of write through a reader's held pointer.
set -euo pipefail
source_dir=$1
check="$source_dir/scripts/check-engine-writes"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$check" "$source_dir"

engine="$scratch/Sources/Market/DataProvider"
mkdir -p "$engine/Funds" "$scratch/Sources/Market/View"
printf '%s\n' 'class DataEngine : public FundFacet {' 'public:' \
  '    const SecurityState& security() const;' '    const Level2State& level2() const;' '};' \
  >"$engine/DataEngine.h"
# A family's reader declared in the facet the engine derives from counts as well.
printf '%s\n' 'class FundFacet {' 'public:' '    const FundState& funds() const;' '};' \
  >"$engine/Funds/FundFacet.h"
view="$scratch/Sources/Market/View/Chart.cpp"
allowed=(
  'int p = e.security().stk_dynamic->price;'
  'bool same = e.security().stk_dynamic->price == 3;'
  'bool other = e.funds().list[i]->code != code;'
  'bool low = e.level2().book->levels <= 5 && e.level2().book->levels >= 1;'
  'std::size_t n = e.funds().list[0]->rows.size();'
  '// e.security().stk_dynamic->price = 0;'
  'const double a = e.security().stk_dynamic->price, b = 1;'
  'show(e.security().stk_dynamic->price, [&] { done = true; });'
  'for (const auto& r : e.funds().list[0]->rows) out.push_back(r);'
)
printf '%s\n' "${allowed[@]}" >"$view"
echo 'e.security().stk_dynamic->price = 0;' >"$engine/DataEngine+Quote.cpp"
"$check" "$scratch"

writes=(
  'e.security().stk_dynamic->price = 0;'
  'e.funds().list[i]->code = "";'
  'e.level2().book->levels += 1;'
  'e.security().stk_dynamic->volume++;'
  '--e.security().stk_dynamic->volume;'
  'e.funds().list[0]->rows.push_back(row);'
  'e.level2().book->queues.clear();'
  'e.funds().list[0]->rows.erase(first);'
  '(*e.security().stk_dynamic).price = 0;'
  'e.funds().list[0]->rows.push_front(row);'
  'e.level2().book->title.append("x");'
)
for write in "${writes[@]}"; do
  printf '%s\n' "${allowed[@]}" "$write" >"$view"
  if errors=$("$check" "$scratch" 2>&1); then
    echo "a write was let through: $write" >&2
    exit 1
  fi
  grep -qF "Sources/Market/View/Chart.cpp:10:$write" <<<"$errors"
done

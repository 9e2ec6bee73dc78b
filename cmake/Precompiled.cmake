# Nine tenths of what a unit compiles is the standard library: a small source preprocesses to
# 40,000-80,000 lines, most of them from the few headers below, which nearly every unit takes.
# Each target of several units compiles them once, ahead of its units; one-file programs
# (benchmarks, fuzz targets) reuse one program's copy instead of each compiling its own. The
# list stays short: GCC loads the whole precompiled file into every unit, so a header few units
# take costs the others more than it saves them.
set(HY_PRECOMPILED_STD
  <algorithm> <array> <cmath> <cstdint> <functional> <memory> <optional> <string> <string_view>
  <vector>)

# hy_precompile(TARGET [HEADER...]): the standard library's headers and the given ones.
function(hy_precompile target)
  target_precompile_headers(${target} PRIVATE ${HY_PRECOMPILED_STD} ${ARGN})
endfunction()

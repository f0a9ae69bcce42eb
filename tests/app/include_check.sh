#!/bin/sh
# usage: include_check.sh CHECKER
# The include check on small trees: each include against the floors, or between game folders the README does
# not list, fails it; what the floors and the list allow passes.
checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# case EXPECTED FILE INCLUDE: a tree whose README lets board reach game, with FILE including INCLUDE.
case_() {
  rm -rf "$work/t" && mkdir -p "$work/t/src"
  printf '## Layout\n\n    board     -> game\n\n## Next\n\n    merge     -> meta\n' > "$work/t/README.md"
  mkdir -p "$work/t/src/$(dirname "$2")"
  printf '#include "%s"\n' "$3" > "$work/t/src/$2"
  python3 "$checker" "$work/t" 2>/dev/null
  status=$?
  if [ "$status" -ne "$1" ]; then
    echo "FAILED: $2 including $3: status $status, expected $1"
    failures=$((failures + 1))
  fi
}
case_ 1 engine/world.cpp game/game_manager.hpp
case_ 1 engine/world.cpp platform/gl/gl_renderer.hpp
case_ 1 merge/cell.cpp platform/web/web_host.hpp
case_ 1 scenes/menu.cpp app/options.hpp
case_ 1 game/x.cpp board/grid.hpp
# Listed outside the Layout section: not a line of the list.
case_ 1 merge/x.cpp meta/data.hpp
case_ 0 board/grid.cpp game/game_manager.hpp
case_ 0 board/grid.cpp engine/world.hpp
case_ 0 scenes/menu.cpp meta/data.hpp
case_ 0 app/main.cpp platform/gl/gl_renderer.hpp
[ "$failures" -eq 0 ] && echo "every include against the floors or the list was caught"
[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# Checks an installed Vexallor as a player would meet it, from a directory that is not its own:
# the `vexallor` command on the PATH (a bad argument, then Escape on the opening picture), the
# desktop entry started as a desktop starts it, and the demo tool playing the walkthrough with
# the installed data. Arguments: the installation prefix (/usr for the package), then the checks
# to run, `command`, `desktop` and `demo` (all three when none is named). Needs a display (run
# it under xvfb-run), xdotool, xprop, desktop-file-validate and gtk-launch.
set -euo pipefail
prefix="$(cd "${1:?usage: check-installed.sh PREFIX [command] [desktop] [demo]}" && pwd)"
shift
checks=("$@")
[ ${#checks[@]} -gt 0 ] || checks=(command desktop demo)
data="$prefix/share/vexallor"
export PATH="$prefix/games:$PATH"
export XDG_DATA_DIRS="$prefix/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
elsewhere="$(mktemp -d)"
trap 'rm -rf "$elsewhere"' EXIT
cd "$elsewhere"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# The id of the window titled exactly "Vexallor" (the opening picture), waiting while the game
# that should open it still runs; empty when none appears.
opening_window() {
  local pid="$1" id=""
  for _ in $(seq 1 480); do
    id="$(xdotool search --name '^Vexallor$' 2>/dev/null | head -n 1 || true)"
    [ -n "$id" ] && break
    if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then break; fi
    sleep 0.5
  done
  echo "$id"
}

press_escape() {
  sleep 0.5
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  xdotool key --window "$1" Escape
}

check_command() {
  [ "$(command -v vexallor)" = "$prefix/games/vexallor" ] || fail "vexallor is not the installed command"
  [ -s "$prefix/share/doc/vexallor/settings.toml.example" ] || fail "no settings.toml.example in share/doc/vexallor"

  echo "vexallor abc 600: the argument's message and status 1"
  status=0
  out="$(vexallor abc 600 </dev/null 2>&1)" || status=$?
  expected="you are executing '$prefix/games/vexallor'"$'\n'"ERROR: could not parse first command-line-argument as integer."
  [ "$status" = 1 ] || fail "status $status, not 1"
  [ "$out" = "$expected" ] || fail "it printed: $out"

  echo "vexallor 800 600 0, Escape on the opening picture: status 0"
  vexallor 800 600 0 </dev/null >"$elsewhere/game.log" 2>&1 &
  game=$!
  id="$(opening_window "$game")"
  [ -n "$id" ] || { cat "$elsewhere/game.log"; fail "no window titled Vexallor appeared"; }
  press_escape "$id"
  status=0
  wait "$game" || status=$?
  [ "$status" = 0 ] || { cat "$elsewhere/game.log"; fail "status $status after Escape, not 0"; }
}

check_desktop() {
  echo "the desktop entry: valid, and it starts the game"
  entry="$prefix/share/applications/vexallor.desktop"
  desktop-file-validate "$entry" || fail "$entry does not validate"
  for size in 32 48 64 128 256; do
    [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/vexallor.png" ] || fail "no ${size}x${size} icon"
  done
  gtk-launch vexallor </dev/null >"$elsewhere/launch.log" 2>&1 || { cat "$elsewhere/launch.log"; fail "gtk-launch vexallor"; }
  id="$(opening_window "")"
  [ -n "$id" ] || { cat "$elsewhere/launch.log"; fail "the desktop entry opened no window titled Vexallor"; }
  launched="$(xdotool getwindowpid "$id")"
  # The task bar matches the window to this entry by its class, and shows the icon the game found
  # in its data directory.
  grep -qx 'StartupWMClass=vexallor' "$entry" || fail "the desktop entry names no StartupWMClass=vexallor"
  class="$(timeout 10 xprop -id "$id" WM_CLASS)"
  [ "$class" = 'WM_CLASS(STRING) = "vexallor", "vexallor"' ] || fail "the window's class is $class"
  # The icon comes a moment after the window appears, as a task bar sees it change.
  for _ in $(seq 1 40); do
    icon="$(timeout 10 xprop -notype -id "$id" -f _NET_WM_ICON 32c ' $0 $1' _NET_WM_ICON || true)"
    [ "$icon" = "_NET_WM_ICON 32 32" ] && break
    sleep 0.25
  done
  [ "$icon" = "_NET_WM_ICON 32 32" ] || fail "the window carries no icon of the game's: $icon"
  press_escape "$id"
  for _ in $(seq 1 120); do
    kill -0 "$launched" 2>/dev/null || break
    sleep 0.5
  done
  if kill -0 "$launched" 2>/dev/null; then
    kill "$launched"
    fail "the game started from its desktop entry did not end on Escape"
  fi
}

check_demo() {
  echo "vexallor-demo play walkthrough.vxs --size 320 200: won"
  status=0
  out="$(vexallor-demo play "$data/demos/walkthrough.vxs" --size 320 200 </dev/null 2>&1)" || status=$?
  [ "$status" = 0 ] || fail "status $status: $out"
  grep -qx "result: won" <<<"$out" || fail "the walkthrough was not won: $out"
  grep -qx "doors opened: 6 of 6" <<<"$out" || fail "not every door opened: $out"
}

for check in "${checks[@]}"; do
  case "$check" in
    command | desktop | demo) "check_$check" ;;
    *) fail "no check named $check" ;;
  esac
done

echo "the installed game works from $elsewhere"

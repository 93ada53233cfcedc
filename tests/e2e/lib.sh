# What the end-to-end tests share, sourced by their scripts. The caller sets
# `work` (a scratch folder), `prog` (a copy of the program folder) and `here`
# (this folder) first, and calls e2e_cleanup from its exit trap.

# The checks read the program's texts as written, in Russian: a desktop in
# English running the tests would get the English translation.
unset LANGUAGE LC_MESSAGES
export LC_ALL=C.UTF-8

for tool in Xvfb xdotool dbus-daemon /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done

# Starts a private X server (1280 x 1024, or the size given) and points
# DISPLAY at it. Without -noreset the
# server resets whenever its last client leaves, and a program started during
# that reset cannot connect (Qt then aborts): between two runs of the program
# that happens about once in ten starts.
start_x() {
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
  start_session_bus
}

# A desktop session has a message bus of its own. Without one the bus
# library starts one through the X server, forking the program to do so, and
# a fork of a program with threads can hang before it runs anything (a
# sanitized build did, holding the program's sound thread and its end): so
# each test has its private session bus, as a desktop does.
start_session_bus() {
  dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid"
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
  export DBUS_SESSION_BUS_ADDRESS
  bus_pid=$(head -n1 "$work/bus.pid")
}

e2e_cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "${bus_pid:-}" ] && kill "$bus_pid" 2>/dev/null || true
  # The database server, when the test started one (pg.sh).
  if declare -F pg_cleanup >/dev/null; then pg_cleanup; fi
}

# Waits (up to 30 s: a sanitized build starts slowly, or VIMBRA_WAIT_TENTHS
# tenths of a second) for a visible window whose name matches; prints its id.
wait_window() {
  for _ in $(seq "${VIMBRA_WAIT_TENTHS:-300}"); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window named '$1'" >&2
  # What is on screen, whether the program still runs, and what it said,
  # if it was started by start_program.
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null || true); do
    echo "  on screen: '$(xdotool getwindowname "$w" 2>/dev/null || true)'" >&2
  done
  if [ -n "${app_pid:-}" ]; then
    kill -0 "$app_pid" 2>/dev/null && echo "  the program runs" >&2 || echo "  the program has ended" >&2
  fi
  [ -s "${work:-}/out.log" ] && sed 's/^/  program: /' "$work/out.log" >&2
  return 1
}

# Starts the program from another working directory, as app_pid.
# A learner in use from the start, as after one was chosen in an earlier run:
# a series is never filed with nobody named, and the tests fire series.
# (VIMBRA_JOURNAL_WRITER: the tests' journal writer; a journal already made
# by the test is left as it is.)
seed_shooter() {
  local journal="$work/data/vimbra/journal.sqlite"
  if [ -n "${VIMBRA_JOURNAL_WRITER:-}" ] && [ ! -e "$journal" ]; then
    "$VIMBRA_JOURNAL_WRITER" "$journal" 0 "${E2E_SHOOTER:-Ученик}" --shooter-in-use >/dev/null
  fi
}

start_program() {
  mkdir -p "$work/elsewhere"
  seed_shooter
  (cd "$work/elsewhere" && XDG_DATA_HOME="$work/data" exec "$prog/Vimbra") >>"$work/out.log" 2>&1 &
  app_pid=$!
}

# The main window, once it is up.
main_window() { wait_window '^Vimbra 1\.1 \(Тирвана\) +-- Belvesk --$'; }

# Closes the main window as a window manager would and confirms the about box.
close_program() {
  /usr/bin/python3 "$here/xclose.py" "$1"
  # On a machine loaded far beyond its cores a close request was lost, about
  # once in ten runs of the sanitized build: asked again, as a user would
  # click again, and said.
  about=$(VIMBRA_WAIT_TENTHS=150 wait_window '^About$' 2>/dev/null) || {
    echo "no about box 15 s after the close request: asked again"
    /usr/bin/python3 "$here/xclose.py" "$1"
    about=$(wait_window '^About$')
  }
  # Under a window manager the box is framed and placed after it shows: the
  # click waits until it stands still.
  settled "$about"
  [ -n "$(xdotool search --onlyvisible --name '^Vimbra 1\.1' || true)" ] ||
    { echo "main window gone before the about box closed"; exit 1; }
  # OK sits at 111, 220 (75 x 25) in the about box.
  xdotool mousemove --window "$about" 148 232 click 1
}

# Waits for the program to end; fails unless it ends with exit code 0.
expect_clean_exit() {
  for _ in $(seq 300); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app_pid" 2>/dev/null; then
    echo "program did not end"
    for w in $(xdotool search --onlyvisible --name . 2>/dev/null || true); do
      echo "  on screen: '$(xdotool getwindowname "$w" 2>/dev/null || true)' $(xdotool getwindowgeometry "$w" 2>/dev/null | tr '\n' ' ')"
    done
    exit 1
  fi
  local status=0
  wait "$app_pid" || status=$?
  app_pid=
  echo "exit code: $status"
  [ "$status" = 0 ] || { cat "$work/out.log"; exit 1; }
}

# A digest of the results (count, score, total at x 418, y 160 to 252).
results() { /usr/bin/python3 "$here/xregion.py" "$1" 418 160 60 92; }

# Waits (up to 30 s) until a window stands still and is drawn: its place and
# its pixels the same twice over a tenth of a second. Input sent after it
# lands where it is aimed, however slowly a loaded machine paints.
settled() {
  local last="" now
  for _ in $(seq 300); do
    now="$(xdotool getwindowgeometry "$1" 2>/dev/null) $(/usr/bin/python3 "$here/xregion.py" "$1" 0 0 200 100 2>/dev/null)"
    [ -n "$last" ] && [ "$now" = "$last" ] && return 0
    last=$now
    sleep 0.1
  done
  echo "window $1 never settled"; exit 1
}

# How many of the program's windows are on screen (a drop-down list is one).
visible_windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l; }

# Fires once at the gun (a left double-click on the rear sight: the gun
# stands at 500, 300 and its rectangle reaches 109 pixels below that) and
# waits (up to 30 s) until the results show the shot, which is also when the
# shot's pause is over. With a second argument, a command whose output the
# shot changes instead (a window over the results hides them).
fire() { click_and_wait "$1" 500 380 2 "${2:-results $1}"; }

# Calls the awaited shot with a click at x, y and waits (up to 30 s) until
# the results show its score.
call_at() { click_and_wait "$1" "$2" "$3" 1 "results $1"; }

click_and_wait() {
  local before
  before=$($5)
  xdotool mousemove --window "$1" "$2" "$3" click --repeat "$4" --delay 60 1
  for _ in $(seq 300); do
    [ "$($5)" != "$before" ] && return 0
    sleep 0.1
  done
  echo "the click at $2, $3 changed nothing ($5)"; exit 1
}

# Fails when an error box (captioned with the application title) is up.
expect_no_error_box() {
  if [ -n "$(xdotool search --onlyvisible --name '^Vimbra$' 2>/dev/null || true)" ]; then
    echo "an error box is showing"; exit 1
  fi
}

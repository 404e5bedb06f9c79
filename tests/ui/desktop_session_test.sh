#!/usr/bin/env bash
# End-to-end tests of the program on a real X server: starts Xvfb on a free display, drives the
# program with xdotool (real key events) and reads the clipboard with xclip.
#   desktop_session_test.sh VELMORANT EQTOOL edit|desktop-open|palettes|matrix|menus|keys|recovery|clipboard
# Exits 77 (skipped) when Xvfb, xdotool or xclip is missing, openbox for the keys session, or
# ImageMagick for the matrix session.
set -euo pipefail

velmorant=$(realpath "$1")
eqtool=$(realpath "$2")
case_name=$3
data=$(cd "$(dirname "$0")/../data" && pwd)

tools=(Xvfb xdotool xclip)
[ "$case_name" = keys ] && tools+=(openbox)
[ "$case_name" = matrix ] && tools+=(import convert)
for tool in "${tools[@]}"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (scripts/install-deps installs xvfb, xdotool, xclip, openbox and imagemagick)"
    exit 77
  fi
done

work=$(mktemp -d /tmp/velmorant-e2e-XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The Matrix session runs at a device pixel ratio of 2 as well: its screen holds the bars twice
# as large.
screen_width=1280 screen_height=900
[ "$case_name" = matrix ] && screen_width=2560 screen_height=1800

# A display of our own: Xvfb writes its number to the pipe once it listens, and ends without
# writing when the number is taken, so a test never shares a server with another. Numbers are drawn
# above the displays a desktop or other tools hold, or from VELMORANT_TEST_DISPLAYS ("FIRST-LAST")
# where a shared machine gives each user a range of them. Without -noreset the server resets
# whenever its last client leaves, and a client connecting during the reset is refused.
displays=${VELMORANT_TEST_DISPLAYS:-200-999}
first_display=${displays%-*} last_display=${displays#*-}
display=""
for _ in $(seq 20); do
  number=$((RANDOM % (last_display - first_display + 1) + first_display))
  rm -f "$work/display"
  mkfifo "$work/display"
  Xvfb ":$number" -displayfd 3 -screen 0 ${screen_width}x${screen_height}x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  server=$!
  answer=""
  read -r -t 30 answer <"$work/display" || true
  if [ "$answer" = "$number" ]; then
    pids+=($server)
    display=":$number"
    break
  fi
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
done
[ -n "$display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=$display
for _ in $(seq 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool getdisplaygeometry >/dev/null

# The program's settings, sockets and temporary files stay in the work folder.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run TMPDIR=$work/tmp
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The tip of the day would stand over the window at start.
settings="$XDG_CONFIG_HOME/Velmorant Equation Editor"
mkdir -p "$settings"
printf '[DIVevedav]\nStartUp=1\n' >"$settings/v8.ini"
export QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0
unset QT_SCALE_FACTOR
# The device pixel ratio the program runs at, where a session sets QT_SCALE_FACTOR.
ratio=1

# An empty equation as the program writes one.
empty_document() { "$eqtool" edit --fixed-date </dev/null >"$1"; }

# Waits for the program's main window and gives it the keyboard.
wait_for_window() {
  local window=""
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name "Velmorant Solo" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "the main window did not appear" >&2; cat "$work/program.log" >&2; exit 1; }
  sleep 1
  # Without a window manager the keyboard follows the pointer: put it over the document.
  xdotool mousemove --window "$window" 300 250 >&2
  xdotool windowfocus "$window" >&2 2>/dev/null || true
  sleep 0.5
  echo "$window"
}

# The own text's content group of a document file.
content_of() { sed -e 's/.*\\CONTENT//' "$1" | tr -d '\r\n'; }

# Waits until a file holds a text.
wait_for_text() {
  for _ in $(seq 100); do
    grep -qF -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "$1 never held $2"; cat "$1" || true; exit 1
}

# Waits until the program ends (after Ctrl+Q); $2 names what was played.
wait_for_end() {
  for _ in $(seq 100); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  echo "$2: the program did not end on Ctrl+Q"; exit 1
}

# The visible window named exactly so.
find_window() {
  local found
  found=$(timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
  [ -n "$found" ] || { echo "no window $1" >&2; cat "$work/program.log" >&2; exit 1; }
  echo "$found"
}

# Runs a command until it succeeds, every 50 ms for at most 60 s.
poll() {
  local deadline=$((SECONDS + 60))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# The program's visible windows, and those with their names, for messages.
program_windows() { xdotool search --onlyvisible --pid "$program" 2>/dev/null | sort || true; }
program_window_names() {
  local w
  for w in $(program_windows); do echo "$w $(xdotool getwindowname "$w")"; done
}
# The shown sheet of the palettes; none shown, a failure. A sheet is a popup window: X gives it no
# title of its own, or the application's name.
sheet_name='^(Velmorant Solo)?$'
shown_sheet() { xdotool search --all --onlyvisible --pid "$program" --name "$sheet_name" 2>/dev/null | head -n 1; }
no_sheet() { [ -z "$(shown_sheet)" ]; }
# Prints the sheet once one shows.
wait_for_sheet() {
  local found=""
  sheet_found() { found=$(shown_sheet) && [ -n "$found" ]; }
  poll sheet_found || return 1
  echo "$found"
}
wait_for_no_sheet() { poll no_sheet; }
# Where a floating bar's buttons are, printed as "X Y": the first button's left edge and the
# row's middle. A first click near the first button (32 wide, a pitch of 34 at 100 %, four pixels
# into a 636-pixel row at the bar's right; X pixels are $ratio times these) opens its sheet at the
# button's left edge, which places every button exactly; Esc closes it.
button_row() {
  local X Y WIDTH HEIGHT bar sheet
  bar=$(find_window "$1") || exit 1
  eval "$(xdotool getwindowgeometry --shell "$bar")"
  xdotool mousemove $((X + WIDTH - 622 * ratio)) $((Y + HEIGHT / 2)) click 1
  sheet=$(wait_for_sheet) || { echo "$1: the first button opened no sheet" >&2; exit 1; }
  local row_y=$((Y + HEIGHT / 2))
  eval "$(xdotool getwindowgeometry --shell "$sheet")"
  xdotool key Escape
  wait_for_no_sheet || { echo "$1: Esc left the sheet open" >&2; exit 1; }
  echo "$X $row_y"
}
# Checks that the window whose geometry was read last (X, Y, WIDTH, HEIGHT) lies on the screen; $1
# names it.
on_screen() {
  [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$screen_width" ] && [ $((Y + HEIGHT)) -le "$screen_height" ] && return 0
  echo "$1 stands at $X,$Y with a size of ${WIDTH}x$HEIGHT, off the screen"
  return 1
}
# Waits until a file's modification time is no longer the one given.
wait_for_change() {
  changed() { [ "$(stat -c %.9Y "$1")" != "$2" ]; }
  poll changed "$1" "$2"
}

case $case_name in
  edit)
    file=$work/typed.qjf
    empty_document "$file"
    "$velmorant" "$file" >"$work/program.log" 2>&1 &
    program=$!
    pids+=($program)
    window=$(wait_for_window)
    # a + a fraction from its shortcut with 1 over 2, then Ctrl+S.
    xdotool type --delay 50 "a+"
    xdotool key --delay 50 ctrl+f
    xdotool type --delay 50 "1"
    xdotool key --delay 50 Down
    xdotool type --delay 50 "2"
    xdotool key --delay 50 ctrl+s
    wait_for_text "$file" '\T('
    empty_document "$work/empty.qjf"
    printf 'type a+\nkey ctrl+F\ntype 1\nkey Down\ntype 2\n' | "$eqtool" edit "$work/empty.qjf" >"$work/expected.qjf"
    if [ "$(content_of "$file")" != "$(content_of "$work/expected.qjf")" ]; then
      echo "the saved equation differs from the edit script's:"; content_of "$file"; echo; content_of "$work/expected.qjf"; echo
      exit 1
    fi
    # Copy the whole equation; the clipboard's PNG carries it.
    xdotool key --delay 50 ctrl+a ctrl+c
    sleep 1
    png=$work/copied.png
    for _ in $(seq 50); do
      xclip -selection clipboard -t image/png -o >"$png" 2>/dev/null && [ -s "$png" ] && break
      sleep 0.1
    done
    head -c 8 "$png" | od -An -tx1 | grep -q '89 50 4e 47' || { echo "the clipboard holds no PNG"; exit 1; }
    "$eqtool" export --read "$png" >"$work/from_png.qjf"
    if [ "$(content_of "$work/from_png.qjf")" != "$(content_of "$file")" ]; then
      echo "the PNG on the clipboard carries another equation"; exit 1
    fi
    xclip -selection clipboard -t TARGETS -o | grep -qx 'application/x-velmorant-qjf' || { echo "no own format on the clipboard"; exit 1; }
    xdotool key --delay 50 ctrl+q
    wait_for_end "$program" edit
    ;;
  desktop-open)
    first=$work/first.qjf
    second=$work/second.qjf
    empty_document "$first"
    empty_document "$second"
    "$velmorant" "$first" >"$work/program.log" 2>&1 &
    program=$!
    pids+=($program)
    wait_for_window >/dev/null
    # The desktop's open command hands the file to the running copy and ends at once.
    (cd "$work" && timeout 20 "$velmorant" --open-in-running second.qjf)
    sleep 1
    [ "$(pgrep -c -f -- "--open-in-running" || true)" = 0 ] || { echo "the desktop launch kept running"; exit 1; }
    # The second document's window is now active in the running copy: what is typed goes there.
    window=$(wait_for_window)
    xdotool type --delay 50 "z"
    xdotool key --delay 50 ctrl+s
    wait_for_text "$second" '\C(z)'
    if grep -qF '\C(z)' "$first"; then echo "the first document was changed"; exit 1; fi
    kill -0 "$program" || { echo "the running copy ended"; exit 1; }
    # A launch for another display (here one on Qt's offscreen platform) never reaches this copy:
    # it runs as a copy of its own.
    third=$work/third.qjf
    empty_document "$third"
    (cd "$work" && DISPLAY=:1999 QT_QPA_PLATFORM=offscreen exec "$velmorant" --open-in-running third.qjf) >"$work/other.log" 2>&1 &
    other=$!
    pids+=($other)
    sleep 2
    kill -0 "$other" 2>/dev/null || { echo "the launch for another display ended: it handed its file to this one"; exit 1; }
    xdotool type --delay 50 "w"
    xdotool key --delay 50 ctrl+s
    for _ in $(seq 100); do
      grep -qF '\C(zw)' "$second" && break
      grep -qF '\C(w)' "$third" && break
      sleep 0.1
    done
    if grep -qF '\C(w)' "$third"; then echo "the running copy took a file from another display"; exit 1; fi
    grep -qF '\C(zw)' "$second" || { echo "the second document never held zw"; cat "$second"; exit 1; }
    ;;
  palettes)
    file=$work/palettes.qjf
    empty_document "$file"
    # The Fraction and Root palettes were torn off at the last close, at 150 %; the Template and
    # Symbol bars float where the rest of the screen leaves them alone.
    printf '[DIVevedav]\nStartUp=1\nPaletteIconWin2=150\nFraction=1\nFraction x=700\nFraction y=80\nRoot=1\nRoot x=700\nRoot y=400\nTempFloating=1\nTrx=40\nTry=640\nSymbolFloating=1\nSrx=40\nSry=760\n' >"$settings/v8.ini"
    "$velmorant" "$file" >"$work/program.log" 2>&1 &
    program=$!
    pids+=($program)
    window=$(wait_for_window)
    # Click the centre of an item's cell in a floating palette at 150 % (cells 48 x 54 at a pitch
    # of 51 x 57 after a margin of 5; four columns). The sheet fills the window's bottom, inside
    # a one-pixel border, under the palette's title. X hands the clicks over in order: no wait.
    click_cell() {
      local name=$1 rows=$2 item=$3 palette X Y WIDTH HEIGHT
      palette=$(find_window "$name")
      eval "$(xdotool getwindowgeometry --shell "$palette")"
      local sheet_width=$((4 * 51 + 6)) sheet_height=$((rows * 57 + 6))
      local left=$((X + (WIDTH - sheet_width) / 2)) top=$((Y + HEIGHT - sheet_height - 1))
      xdotool mousemove $((left + 5 + item % 4 * 51 + 24)) $((top + 5 + item / 4 * 57 + 27)) click 1
    }
    # A fraction, a square root in its numerator, x under the root.
    click_cell Fractions 2 0
    click_cell "Roots and Divisions" 3 0
    xdotool mousemove --window "$window" 300 250
    xdotool type --delay 50 "x"
    xdotool key --delay 50 ctrl+s
    wait_for_text "$file" '\C(x)'
    empty_document "$work/empty.qjf"
    printf 'template 1 0\ntemplate 5 0\ntype x\n' | "$eqtool" edit "$work/empty.qjf" >"$work/expected.qjf"
    if [ "$(content_of "$file")" != "$(content_of "$work/expected.qjf")" ]; then
      echo "the saved equation differs from the edit script's:"; content_of "$file"; echo; content_of "$work/expected.qjf"; echo
      exit 1
    fi

    # Every sheet of both bars opened for the first time: no dialog comes up, Esc or a click in
    # the equation closes it, and the next click on a button opens that button's sheet.
    before=$(program_windows)
    for bar in Templates Symbols; do
      row=$(button_row "$bar") || exit 1
      read -r row_x row_y <<<"$row"
      for group in $(seq 0 17); do
        xdotool mousemove $((row_x + group * 34 + 16)) "$row_y" click 1
        sheet=$(wait_for_sheet) || { echo "$bar: button $group opened no sheet"; program_window_names; exit 1; }
        eval "$(xdotool getwindowgeometry --shell "$sheet")"
        [ "$X" = $((row_x + group * 34)) ] || { echo "$bar: the sheet of button $group stands at $X"; exit 1; }
        on_screen "$bar: the sheet of button $group" || exit 1
        if [ "$(program_windows | grep -vx "$sheet")" != "$before" ]; then
          echo "$bar: a window came up with the sheet of button $group:"; program_window_names; exit 1
        fi
        if [ $((group % 2)) = 0 ]; then
          xdotool key Escape
          wait_for_no_sheet || { echo "$bar: Esc left the sheet of button $group open"; exit 1; }
        else
          xdotool mousemove --window "$window" 300 250 click 1
          wait_for_no_sheet || { echo "$bar: a click in the equation left the sheet of button $group open"; exit 1; }
        fi
      done
    done
    # Opening the sheets inserted nothing: the equation saved is the one typed above.
    saved_at=$(stat -c %.9Y "$file")
    xdotool key --delay 50 ctrl+s
    wait_for_change "$file" "$saved_at" || { echo "Ctrl+S wrote nothing"; exit 1; }
    if [ "$(content_of "$file")" != "$(content_of "$work/expected.qjf")" ]; then
      echo "opening the sheets changed the equation:"; content_of "$file"; echo; exit 1
    fi
    ;;
  matrix)
    # The Matrix button of the floating Template bar, at device pixel ratios 1 and 2: its sheet
    # opens with no dialog, each of its fifteen cells shows its matrix, Esc closes it, and a click
    # on a cell inserts that matrix.
    file=$work/matrix.qjf
    empty_document "$work/empty.qjf"
    printf 'template 13 5\n' | "$eqtool" edit "$work/empty.qjf" >"$work/expected.qjf"
    for ratio in 1 2; do
      cp "$work/empty.qjf" "$file"
      printf '[DIVevedav]\nStartUp=1\nTempFloating=1\nTrx=40\nTry=640\n' >"$settings/v8.ini"
      QT_SCALE_FACTOR=$ratio "$velmorant" "$file" >"$work/program.log" 2>&1 &
      program=$!
      pids+=($program)
      window=$(wait_for_window)
      before=$(program_windows)
      row=$(button_row Templates) || exit 1
      read -r row_x row_y <<<"$row"
      matrix_button() { xdotool mousemove $((row_x + (13 * 34 + 16) * ratio)) "$row_y" click 1; }
      matrix_button
      sheet=$(wait_for_sheet) || { echo "ratio $ratio: the Matrix button opened no sheet"; program_window_names; exit 1; }
      if [ "$(program_windows | grep -vx "$sheet")" != "$before" ]; then
        echo "ratio $ratio: a window came up with the Matrix sheet:"; program_window_names; exit 1
      fi
      # Cells of 48 x 63 at a pitch of 50 x 65 after a margin of 3, the sheet 5 wider than its
      # columns' pitch and the margin, all times the ratio in X pixels; each cell's inside, clear of
      # its frame, holds the matrix's slots, drawn well darker than the sheet's ground.
      eval "$(xdotool getwindowgeometry --shell "$sheet")"
      [ "$X" = $((row_x + 13 * 34 * ratio)) ] || { echo "ratio $ratio: the Matrix sheet stands at $X"; exit 1; }
      on_screen "the Matrix sheet at ratio $ratio" || exit 1
      columns=$(((WIDTH / ratio - 5) / 50))
      [ "$columns" -gt 0 ] && [ $(((14 / columns + 1) * 65 * ratio)) -le "$HEIGHT" ] || { echo "ratio $ratio: the Matrix sheet is ${WIDTH}x$HEIGHT"; exit 1; }
      import -window "$sheet" "$work/matrix_sheet.png"
      if [ -n "${VELMORANT_SCREENSHOTS:-}" ]; then cp "$work/matrix_sheet.png" "$VELMORANT_SCREENSHOTS/matrix_sheet_x11_$ratio.png"; fi
      for item in $(seq 0 14); do
        left=$(((3 + 2 + item % columns * 50 + 4) * ratio)) top=$(((3 + 1 + item / columns * 65 + 4) * ratio))
        darkest=$(convert "$work/matrix_sheet.png" -crop $((42 * ratio))x$((55 * ratio))+$left+$top +repage -colorspace Gray -format '%[fx:minima]' info:)
        awk -v v="$darkest" 'BEGIN { exit !(v < 0.7) }' || { echo "ratio $ratio: cell $item of the Matrix sheet is blank (darkest $darkest)"; exit 1; }
      done
      xdotool key Escape
      wait_for_no_sheet || { echo "ratio $ratio: Esc left the Matrix sheet open"; exit 1; }
      # The 3 x 3 matrix, the sixth cell.
      matrix_button
      sheet=$(wait_for_sheet) || { echo "ratio $ratio: the Matrix button opened no sheet the second time"; exit 1; }
      xdotool mousemove $((X + (3 + 2 + 5 % columns * 50 + 24) * ratio)) $((Y + (3 + 1 + 5 / columns * 65 + 32) * ratio)) click 1
      wait_for_no_sheet || { echo "ratio $ratio: a click on a cell left the Matrix sheet open"; exit 1; }
      saved_at=$(stat -c %.9Y "$file")
      xdotool mousemove --window "$window" $((300 * ratio)) $((250 * ratio))
      xdotool key --delay 50 ctrl+s
      wait_for_change "$file" "$saved_at" || { echo "ratio $ratio: Ctrl+S wrote nothing"; exit 1; }
      if [ "$(content_of "$file")" != "$(content_of "$work/expected.qjf")" ]; then
        echo "ratio $ratio: the saved equation is not the 3 x 3 matrix:"; content_of "$file"; echo; content_of "$work/expected.qjf"; echo
        exit 1
      fi
      xdotool key --delay 50 ctrl+q
      wait_for_end "$program" "ratio $ratio"
    done
    ;;
  menus)
    # A style and a size chosen from the menus with the keyboard: Style > Vector, Size > 14 pt.
    file=$work/styled.qjf
    empty_document "$file"
    "$velmorant" "$file" >"$work/program.log" 2>&1 &
    pids+=($!)
    window=$(wait_for_window)
    xdotool type --delay 50 "ab"
    xdotool key --delay 50 ctrl+a
    xdotool key --delay 200 alt+s e
    # The point sizes lose their mnemonics to the size unit's captions: walk down to 14 pt.
    xdotool key --delay 200 alt+i
    xdotool key --delay 50 Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Return
    xdotool key --delay 50 ctrl+s
    wait_for_text "$file" '\C['
    expected='{\B{\C[,,,5,,,014,,,](ab)}}'
    if [ "$(content_of "$file")" != "$expected" ]; then
      echo "the saved equation is not the styled one:"; content_of "$file"; echo; echo "$expected"
      exit 1
    fi
    ;;
  recovery)
    # Crash recovery on, no update check: an edit backed up by the timer survives kill -9.
    printf '[DIVevedav]\nStartUp=1\nCheckAutoRecover2=1\nAutoCheckUpdate2=0\n' >"$settings/v8.ini"
    "$velmorant" >"$work/program.log" 2>&1 &
    program=$!
    pids+=($program)
    wait_for_window >/dev/null
    xdotool type --delay 50 "a+b"
    xdotool key --delay 50 ctrl+f
    xdotool type --delay 50 "1"
    # The timer's first tick only arms it; the second writes the backup.
    backup=""
    for _ in $(seq 450); do
      backup=$(find "$HOME" -path '*AutoRecovery*' -name '*.qjf' 2>/dev/null | head -n 1)
      [ -n "$backup" ] && break
      sleep 0.1
    done
    [ -n "$backup" ] || { echo "no backup was written"; exit 1; }
    kill -9 "$program"
    wait "$program" 2>/dev/null || true
    # Restarts: the prompt offers the backup; No keeps it, Yes opens it.
    question() {
      local box=""
      for _ in $(seq 300); do
        box=$(xdotool search --onlyvisible --name "^Velmorant" 2>/dev/null | while read -r id; do
          [ "$(xdotool getwindowname "$id")" != "Velmorant Solo v8.4" ] && echo "$id"; done | head -n 1)
          [ -n "$box" ] && break
        sleep 0.1
      done
      [ -n "$box" ] || { echo "no recovery question"; cat "$work/program.log"; exit 1; }
      sleep 1
      xdotool windowfocus "$box" 2>/dev/null || true
      echo "$box"
    }
    for ratio in 1 2; do
      QT_SCALE_FACTOR=$ratio "$velmorant" >"$work/program.log" 2>&1 &
      program=$!
      pids+=($program)
      box=$(question)
      if [ -n "${VELMORANT_SCREENSHOTS:-}" ]; then import -window root "$VELMORANT_SCREENSHOTS/recovery_prompt_$ratio.png"; fi
      # The box closes on the key press, so the release goes to the server, not to the box: a
      # release sent to a vanished window is lost and the server's auto-repeat would type on.
      # What follows checks the answer took effect.
      answer() {
        xdotool keydown --window "$box" "$1" 2>/dev/null || true
        sleep 0.1
        xdotool keyup "$1"
      }
      if [ "$ratio" = 1 ]; then
        answer alt+n
        wait_for_window >/dev/null
        [ -f "$backup" ] || { echo "No did not keep the backup"; exit 1; }
        kill -9 "$program"
        wait "$program" 2>/dev/null || true
      else
        answer alt+y
      fi
    done
    wait_for_window >/dev/null
    # The backup goes once the answer has opened the recovered document, which a loaded machine
    # may take a while to do.
    for _ in $(seq 100); do
      [ -z "$(find "$HOME" -path '*AutoRecovery*' -name '*.qjf' 2>/dev/null)" ] && break
      sleep 0.1
    done
    [ -z "$(find "$HOME" -path '*AutoRecovery*' -name '*.qjf' 2>/dev/null)" ] || { echo "the recovered backup stayed"; exit 1; }
    # The recovered document is the edited one.
    xdotool key --delay 50 ctrl+a ctrl+c
    sleep 1
    xclip -selection clipboard -t application/x-velmorant-qjf -o >"$work/recovered.qjf"
    empty_document "$work/empty.qjf"
    printf 'type a+b\nkey ctrl+F\ntype 1\n' | "$eqtool" edit "$work/empty.qjf" >"$work/expected.qjf"
    if [ "$(content_of "$work/recovered.qjf")" != "$(content_of "$work/expected.qjf")" ]; then
      echo "the recovered equation differs from the edit:"; content_of "$work/recovered.qjf"; echo; content_of "$work/expected.qjf"; echo
      exit 1
    fi
    ;;
  clipboard)
    # Each Copy As item of the Edit menu, reached by its mnemonic (repeated where two items share
    # it, then Return), publishes the types its text is: MathML one math element, others text.
    file=$work/copied.qjf
    empty_document "$file"
    "$velmorant" "$file" >"$work/program.log" 2>&1 &
    pids+=($!)
    window=$(wait_for_window)
    xdotool type --delay 50 "a+b"
    xdotool key --delay 50 ctrl+f
    xdotool type --delay 50 "1"
    xdotool key --delay 50 Down
    xdotool type --delay 50 "2"
    copy_as() {
      local name=$1 keys=$2 wanted=$3 unwanted=$4 targets=""
      printf '' | xclip -selection clipboard
      xdotool key --delay 100 ctrl+a alt+e $keys
      for _ in $(seq 50); do
        targets=$(xclip -selection clipboard -t TARGETS -o 2>/dev/null || true)
        echo "$targets" | grep -qx "${wanted%% *}" && break
        sleep 0.1
      done
      for type in $wanted; do
        echo "$targets" | grep -qx "$type" || { echo "Copy As $name: no $type among"; echo "$targets"; exit 1; }
      done
      for type in $unwanted; do
        if echo "$targets" | grep -qx "$type"; then echo "Copy As $name: $type among"; echo "$targets"; exit 1; fi
      done
      echo "Copy As $name: $(echo $targets)"
    }
    copy_as PNG "g Return" "image/png" "application/mathml+xml"
    copy_as MathML "m Return" "application/mathml+xml text/plain" ""
    mathml=$(xclip -selection clipboard -t application/mathml+xml -o)
    [ "$(echo "$mathml" | grep -o '<math' | wc -l)" = 1 ] || { echo "the MathML type holds more than one math element"; echo "$mathml"; exit 1; }
    if echo "$mathml" | grep -q '<html'; then echo "the MathML type holds a page"; exit 1; fi
    copy_as "AMS LaTeX" "a a Return" "text/plain" "application/mathml+xml"
    copy_as LaTeX "l" "text/plain" "application/mathml+xml"
    copy_as "Plain TeX" "x" "text/plain" "application/mathml+xml"
    copy_as MediaWiki "w Return" "text/plain" "application/mathml+xml"
    copy_as AsciiMath "i" "text/plain" "application/mathml+xml"
    copy_as "Speech Text" "e Return" "text/plain" "application/mathml+xml"
    copy_as "Google Docs" "g g Return" "text/plain" ""
    copy_as Zoho "z" "text/plain" ""
    copy_as "Wolfram Alpha" "w w Return" "text/plain" ""
    copy_as Edmodo "o" "text/plain" ""
    ;;
  keys)
    # Under a window manager, as on a desktop, with every bar showing: each key script of
    # tests/data/ui/key_scripts played as real key events, saved with Ctrl+S, must give what
    # eqtool edit gives for the same script.
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
      xdotool get_num_desktops >/dev/null 2>&1 && break
      sleep 0.1
    done
    xdotool get_num_desktops >/dev/null 2>&1 || { echo "openbox did not start"; cat "$work/openbox.log"; exit 1; }
    printf '[DIVevedav]\nStartUp=1\n' >"$settings/v8.ini"
    empty_document "$work/empty.qjf"
    # A script's line as xdotool arguments; "undo" and "redo" are Ctrl+Z and Ctrl+Shift+Z.
    xdotool_key() {
      local spec=$1 mods="" name
      while [[ $spec == ctrl+?* || $spec == shift+?* || $spec == alt+?* ]]; do
        mods+="${spec%%+*}+"
        spec=${spec#*+}
      done
      case $spec in
        PageUp) name=Prior ;;
        PageDown) name=Next ;;
        Left|Right|Up|Down|Home|End|Tab|BackSpace|Delete|Return) name=$spec ;;
        [A-Z]) name=$(tr 'A-Z' 'a-z' <<<"$spec") ;;
        [0-9]) name=$spec ;;
        *) echo "no X key for $1" >&2; return 1 ;;
      esac
      echo "$mods$name"
    }
    play() {
      local line key
      while IFS= read -r line || [ -n "$line" ]; do
        case $line in
          ''|'#'*) ;;
          'type '*) xdotool type --delay 40 -- "${line#type }" ;;
          'key '*) key=$(xdotool_key "${line#key }"); xdotool key --delay 40 "$key" ;;
          undo) xdotool key --delay 40 ctrl+z ;;
          redo) xdotool key --delay 40 ctrl+shift+z ;;
          *) echo "not a key script line: $line"; exit 1 ;;
        esac
      done <"$1"
    }
    scripts=("$data"/ui/key_scripts/*.txt)
    [ -f "${scripts[0]}" ] || { echo "no key scripts in $data/ui/key_scripts"; exit 1; }
    for script in "${scripts[@]}"; do
      name=$(basename "$script" .txt)
      file=$work/$name.qjf
      cp "$work/empty.qjf" "$file"
      "$eqtool" edit "$work/empty.qjf" <"$script" >"$work/$name.expected.qjf"
      "$velmorant" "$file" >"$work/program.log" 2>&1 &
      program=$!
      pids+=($program)
      window=$(wait_for_window)
      timeout 5 xdotool windowactivate --sync "$window" 2>/dev/null || true
      play "$script"
      xdotool key --delay 40 ctrl+s
      expected=$(content_of "$work/$name.expected.qjf")
      for _ in $(seq 100); do
        [ "$(content_of "$file")" = "$expected" ] && break
        sleep 0.1
      done
      if [ "$(content_of "$file")" != "$expected" ]; then
        echo "$name: the saved equation differs from the edit script's:"; content_of "$file"; echo; echo "$expected"
        exit 1
      fi
      # Saved, the program ends on Ctrl+Q without asking, and leaves no backup for the next start.
      xdotool key --delay 40 ctrl+q
      wait_for_end "$program" "$name"
      echo "passed: $name"
    done
    ;;
  *)
    echo "unknown case $case_name"; exit 2 ;;
esac
echo "passed: $case_name"

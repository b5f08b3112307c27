#!/usr/bin/env bash
# The performance budget of the whole game, measured from outside the process
# under a virtual X server. Builds with the benchmarks into build-bench/,
# installs nothing, and prints one table: every figure is a median over
# several runs beside a baseline measured in the same run, then the targets.
#
#   bash bench/run.sh            (SESSIONS=3 STARTS=7 by default)
#
# How each figure is taken:
# - start-up: bench_xprobe starts the program and polls the X server every
#   2 ms for its top-level window (by exact title); the first frame is the
#   first moment the window is viewable and both its menu-bar strip and its
#   client area hold a non-black pixel (the X server runs with a black root
#   and no window manager, so an unpainted window reads back black). The
#   game and the bare Qt window (bench_bareqt) are timed alternately with
#   the same rule.
# - idle: CPU seconds (utime + stime of /proc/<pid>/stat, all threads) per
#   wall second over 20 s on the selection screen, music on and then off
#   (menu ＢＧＭ → なし, driven with xdotool); baseline: the bare Qt window
#   left open for 20 s.
# - flight: the same CPU ratio over the 1.5 s after a click of お披露目 that
#   ends a blind round (music on); baseline: the idle figure with music on.
# - peak memory: VmHWM of /proc/<pid>/status after start-up, one round and
#   its result scene; baseline: the bare Qt window's VmHWM.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build-bench}"
[ -d /work/build-bench ] && [ "$ROOT" = /work/main ] && BUILD="${BUILD_DIR:-/work/build-bench}"
SESSIONS="${SESSIONS:-3}"
STARTS="${STARTS:-7}"
IDLE_SECONDS="${IDLE_SECONDS:-20}"

if [ -z "${VODUZ_BENCH_INNER:-}" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DVODUZ_BUILD_BENCH=ON >/dev/null
    cmake --build "$BUILD" -j2 >/dev/null
    # One virtual X server for the whole run: black root, no window manager.
    export VODUZ_BENCH_INNER=1 BUILD
    exec xvfb-run -a -s "-screen 0 1024x768x24 -br -noreset" bash "$0" "$@"
fi

GAME="$BUILD/game/voduz"
BARE="$BUILD/bench/bareqt/bench_bareqt"
PROBE="$BUILD/bench/xprobe/bench_xprobe"
CLIENT_H=468
HZ=$(getconf CLK_TCK)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

log() { echo "$*" >&2; }

median() { # numbers on stdin, one a line
    sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) { print "nan"; exit }
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

cpu_ticks() { # utime + stime of a process, all its threads, in clock ticks
    sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}
now_s() { date +%s.%N; }
hwm_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

# CPU seconds per wall second of PID over the next SECONDS seconds.
cpu_ratio() {
    local pid=$1 secs=$2 c0 c1 t0 t1
    c0=$(cpu_ticks "$pid"); t0=$(now_s)
    sleep "$secs"
    c1=$(cpu_ticks "$pid"); t1=$(now_s)
    awk -v a="$c0" -v b="$c1" -v s="$t0" -v e="$t1" -v hz="$HZ" 'BEGIN { printf "%.5f\n", (b - a) / hz / (e - s) }'
}

# Window geometry of the game: sets WID, CX, CY (client origin on screen).
locate() { # $1 = pid
    WID=$(xdotool search --onlyvisible --pid "$1" --name '^voduz$' | head -1)
    local X Y HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$WID" | grep -E '^(X|Y|HEIGHT)=')"
    CX=$X; CY=$((Y + HEIGHT - CLIENT_H)); MENU_Y=$((Y + (HEIGHT - CLIENT_H) / 2)); WX=$X
}
click_at() { xdotool mousemove --sync $((CX + $1)) $((CY + $2)) click 1; }
drag() { # from client (x1,y1) to (x2,y2), in small moves so drags see motion
    local x1=$1 y1=$2 x2=$3 y2=$4 k
    xdotool mousemove --sync $((CX + x1)) $((CY + y1)); sleep 0.2
    xdotool mousedown 1; sleep 0.2
    for k in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $((CX + x1 + (x2 - x1) * k / 8)) $((CY + y1 + (y2 - y1) * k / 8)); sleep 0.05
    done
    sleep 0.2; xdotool mouseup 1; sleep 0.3
}
# The menu ＢＧＭ is the second title of the menu bar; its items drop below it.
bgm_menu() { # $1 = 1 for あり, 2 for なし
    xdotool mousemove --sync $((WX + BGM_X)) "$MENU_Y" click 1; sleep 0.5
    xdotool mousemove --sync $((WX + BGM_X + 20)) $((CY + 10 + 22 * ($1 - 1))) click 1; sleep 0.5
}
BGM_X="${BGM_X:-78}"

# ---- start-up ----
log "start-up: $STARTS runs each of the game and the bare Qt window ..."
: >"$WORK/start_game"; : >"$WORK/start_bare"
for _ in $(seq "$STARTS"); do
    (cd "$BUILD/game" && "$PROBE" voduz "$CLIENT_H" -- "$GAME") | awk '{ print $2 }' >>"$WORK/start_game"
    sleep 0.5
    "$PROBE" voduz-bare "$CLIENT_H" -- "$BARE" | awk '{ print $2 }' >>"$WORK/start_bare"
    sleep 0.5
done

# ---- sessions: idle, a round with its flight, peak memory ----
: >"$WORK/idle_on"; : >"$WORK/idle_off"; : >"$WORK/flight"; : >"$WORK/hwm"; : >"$WORK/bare_idle"; : >"$WORK/bare_hwm"
for s in $(seq "$SESSIONS"); do
    log "session $s/$SESSIONS: bare window idle ${IDLE_SECONDS} s ..."
    read -r _ _ _ _ _ bpid < <("$PROBE" voduz-bare "$CLIENT_H" --keep -- "$BARE" --stay)
    sleep 1
    cpu_ratio "$bpid" "$IDLE_SECONDS" >>"$WORK/bare_idle"
    hwm_kb "$bpid" >>"$WORK/bare_hwm"
    kill -9 "$bpid"

    log "session $s/$SESSIONS: game idle, music on and off, ${IDLE_SECONDS} s each ..."
    read -r _ _ _ _ _ pid < <(cd "$BUILD/game" && "$PROBE" voduz "$CLIENT_H" --keep -- "$GAME")
    locate "$pid"
    sleep 6                      # the title sequence
    click_at 240 400; sleep 1.5  # onto the selection screen
    cpu_ratio "$pid" "$IDLE_SECONDS" >>"$WORK/idle_on"
    bgm_menu 2
    sleep 3                      # the synthesiser's last notes die away
    cpu_ratio "$pid" "$IDLE_SECONDS" >>"$WORK/idle_off"
    bgm_menu 1

    log "session $s/$SESSIONS: one blind round and its flight ..."
    click_at 118 336; sleep 1    # スタート
    click_at 190 337; sleep 0.5  # 練習 -> 本番
    drag 314 53 "${RME_X:-128}" "${RME_Y:-126}"
    drag 404 53 "${LME_X:-174}" "${LME_Y:-130}"
    drag 364 148 "${NOSE_X:-151}" "${NOSE_Y:-135}"
    drag 363 243 "${MOUTH_X:-151}" "${MOUTH_Y:-175}"
    xdotool mousemove --sync $((CX + 118)) $((CY + 336)); sleep 0.5
    c0=$(cpu_ticks "$pid"); t0=$(now_s)
    xdotool click 1              # お披露目
    sleep 1.5
    c1=$(cpu_ticks "$pid"); t1=$(now_s)
    awk -v a="$c0" -v b="$c1" -v s="$t0" -v e="$t1" -v hz="$HZ" 'BEGIN { printf "%.5f\n", (b - a) / hz / (e - s) }' >>"$WORK/flight"
    sleep 2                      # the result scene
    hwm_kb "$pid" >>"$WORK/hwm"
    kill "$pid"; sleep 1; kill -9 "$pid" 2>/dev/null || true
done

# ---- table ----
m() { median <"$WORK/$1"; }
pct() { awk -v v="$1" 'BEGIN { printf "%.2f %%", v * 100 }'; }
verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t) ? "PASS" : "MISS" }'; }

sg=$(m start_game); sb=$(m start_bare)
ion=$(m idle_on); ioff=$(m idle_off); fl=$(m flight); bi=$(m bare_idle)
hw=$(m hwm); bhw=$(m bare_hwm)
ratio=$(awk -v a="$sg" -v b="$sb" 'BEGIN { printf "%.2f", a / b }')

echo
echo "voduz performance budget ($(nproc) cores; start-up median of $STARTS runs, the rest of $SESSIONS sessions)"
printf '%-38s %14s %22s %-24s %s\n' "measure" "figure" "baseline" "target" "result"
printf '%-38s %14s %22s %-24s %s\n' "first frame (process start -> paint)" "$(printf '%.0f ms' "$sg")" \
    "$(printf '%.0f ms bare Qt' "$sb")" "<= 1.25 x bare ($ratio x)" "$(verdict "$ratio" 1.25)"
printf '%-38s %14s %22s %-24s %s\n' "idle, selection screen, music off" "$(pct "$ioff")" "$(pct "$bi") bare Qt" \
    "<= 0.50 % of a core" "$(verdict "$ioff" 0.005)"
printf '%-38s %14s %22s %-24s %s\n' "idle, selection screen, music on" "$(pct "$ion")" "$(pct "$bi") bare Qt" \
    "<= 5 % of a core" "$(verdict "$ion" 0.05)"
printf '%-38s %14s %22s %-24s %s\n' "flight, 1.5 s after お披露目, music on" "$(pct "$fl")" "$(pct "$ion") idle on" \
    "<= 8 % of a core" "$(verdict "$fl" 0.08)"
printf '%-38s %14s %22s %-24s %s\n' "peak resident memory (VmHWM)" "$(awk -v k="$hw" 'BEGIN { printf "%.1f MB", k / 1024 }')" \
    "$(awk -v k="$bhw" 'BEGIN { printf "%.1f MB bare Qt", k / 1024 }')" "<= 80 MB" "$(verdict "$hw" $((80 * 1024)))"
echo "runs: first frame game [$(paste -sd' ' "$WORK/start_game")] bare [$(paste -sd' ' "$WORK/start_bare")] ms"
# Each game start beside the bare start that followed it: steadier than the
# two medians on a shared machine.
echo "      first frame, game / bare of each pair: median $(paste "$WORK/start_game" "$WORK/start_bare" | awk '{ printf "%.3f\n", $1 / $2 }' | median) x"
echo "      idle on [$(paste -sd' ' "$WORK/idle_on")] off [$(paste -sd' ' "$WORK/idle_off")] flight [$(paste -sd' ' "$WORK/flight")]"

for b in catalogue/bench_catalogue play/bench_play media/bench_media editor/bench_editor addface/bench_addface vision/bench_vision replay/bench_replay; do
    if [ -x "$BUILD/bench/$b" ]; then
        echo
        echo "== $(basename "$b") =="
        (cd "$BUILD/bench/$(dirname "$b")" && "./$(basename "$b")") || echo "($(basename "$b") failed: $?)"
    fi
done

# The window enlarged to a full-HD screen: a screen of its own that size.
if [ -x "$BUILD/bench/scale/bench_scale" ]; then
    echo
    echo "== bench_scale (1920 x 1080 screen) =="
    (cd "$BUILD/bench/scale" && xvfb-run -a -s "-screen 0 1920x1080x24 -br -noreset" env -u QT_QPA_PLATFORM ./bench_scale) \
        || echo "(bench_scale failed: $?)"
fi

# The album on a full-HD screen, offscreen like the tests.
if [ -x "$BUILD/bench/album/bench_album" ]; then
    echo
    echo "== bench_album (1920 x 1080 screen, offscreen) =="
    (cd "$BUILD/bench/album" && QT_QPA_PLATFORM="offscreen:configfile=$ROOT/tests/app/fixtures/screen-1920x1080.json" ./bench_album) \
        || echo "(bench_album failed: $?)"
fi

# A 4K television: no Xvfb that large here, so an offscreen screen of
# 3840 x 2160 (the tests' own screen description); the drag's figure is
# then the game's own repaint, without an X server's flush.
if [ -x "$BUILD/bench/scale/bench_scale" ]; then
    echo
    echo "== bench_scale (3840 x 2160 screen, offscreen) =="
    (cd "$BUILD/bench/scale" && QT_QPA_PLATFORM="offscreen:configfile=$ROOT/tests/app/fixtures/screen-3840x2160.json" ./bench_scale) \
        || echo "(bench_scale at 3840 x 2160 failed: $?)"
fi

#!/usr/bin/env bash
# Three days in the sample park: at the end of each day the day summary waits behind the HUD's
# side notification; the bell and then the notification open it with the ended day's figures, and
# a tap closes it. The charts' dots stand where the ten days of the save's
# statistics put them, and the save keeps those ten days.
source "$(dirname "$0")/lib.sh"

HOME_DIR="$WORK/home"
# Taps on the info bar keep the park awake (frame-numbered lines, played beside the others). Each
# day's end is waited for; the bell opens the notifications, the day summary's button the summary,
# and a tap on the open summary closes it.
: > taps.script
for frame in 2500 5000 7500 12500 15000 20000; do echo "$frame tap 450 30" >> taps.script; done
echo "wait state map" >> taps.script
for day in 1 2 3; do
  cat >> taps.script <<SCRIPT
wait day 200s
wait frames 260
tap #hud/sidenotif/bell
wait frames 60
tap #hud/sidenotif/bt_log
wait page 1
wait frames 60
screenshot day$day.png
tap 400 240
wait page 7
SCRIPT
done
printf 'wait frames 300\nscreenshot after.png\nquit\n' >> taps.script
play --home "$HOME_DIR" --park --sample-park --size 800x480 --frames 30000 --script taps.script \
  --screenshot 8900:before.png 2>err.txt ||
  fail "the three days' run failed: $(grep -m1 'script ' err.txt || tail -3 err.txt)"

# The summary's board, beside its panels, is dark green; the park is not.
board() { [ "$(png pixel "$1" 790 240)" = "47 90 52" ]; }
for shot in day1 day2 day3; do board $shot.png || fail "$shot.png does not show the day summary"; done
for shot in before after; do board $shot.png && fail "$shot.png shows the summary while the park runs"; done
cmp -s day1.png day2.png && fail "the second day's summary shows the first day's figures"

"$GAME" save check --home "$HOME_DIR" > check.txt || fail "the save is not whole: $(cat check.txt)"
"$GAME" save dump --home "$HOME_DIR" > dump.txt || fail "save dump failed: $(cat dump.txt)"
grep -qF 'chunk 4 "STATS"' dump.txt || grep -q '"STATS" offset [0-9]* size 256 fast' dump.txt ||
  fail "the save holds no statistics of 256 bytes: $(grep STATS dump.txt)"
grep -q 'days played 3,' dump.txt || fail "the statistics did not count three days: $(grep 'days played' dump.txt)"
for day in $(seq 0 10); do
  grep -q "^  day -$day" dump.txt || fail "the dump does not print day -$day of the statistics"
done

# The third summary charts days -1 (point 9) to -10 (point 0) of the save. The HUD shows the page
# 44 px down and 436 px tall, under the counters, its board keeping its shape, so the popularity
# chart fills (381, 315, 284, 117) of the 800 x 480 screen; its range is the figures' own, its dots
# 2 px low.
figures() { sed -n "s/^  day -\([0-9]*\): visitors [0-9]*, popularity \([0-9]*\), income \([0-9]*\), expenses \([0-9]*\)/\1 \2 \3 \4/p" dump.txt; }
figures | awk '$1 >= 1 { print }' > days.txt
[ "$(wc -l < days.txt)" = 10 ] || fail "the dump gives no ten past days: $(cat days.txt)"
while read -r point x y; do
  [ "$(png pixel day3.png "$x" "$y")" = "32 32 255" ] ||
    fail "the popularity chart has no dot at ($x, $y) for point $point: $(png pixel day3.png "$x" "$y")"
done < <(awk '{ pop[$1] = $2 } END {
    low = pop[1]; high = pop[1]
    for (d = 1; d <= 10; d++) { if (pop[d] < low) low = pop[d]; if (pop[d] > high) high = pop[d] }
    if (high < 0.00001) high = 1; if (low == high) low = 0
    for (p = 7; p <= 9; p++) {
      v = (pop[10 - p] - low) / (high - low); if (v > 1) v = 1
      printf "%d %d %d\n", p, 381 + int(284 * p / 9), 315 + 117 - int(v * 117) + 2
    }
  }' days.txt)
echo "ok: days"

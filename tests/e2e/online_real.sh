#!/usr/bin/env bash
# Two players, Ann and Ben, each on a home of their own, against one real game server on a SQLite
# store, through the menus: both start fresh with --server and get their profiles from the entry
# screen; Ann adds Ben by his friend code on the social map and sends him the gift she can afford
# (the one she cannot is refused); the server is killed with SIGKILL and restarted on the same store,
# and the games go on with nothing acknowledged lost: Ben's mail credits the gift once, even after a
# restart; Ann's cloud copy goes up from her park and is restored on a third home that holds only
# her profile.
source "$(dirname "$0")/lib.sh"

SERVER="$BUILD/server/menagerie-server"
[ -x "$SERVER" ] || fail "no game server at $SERVER"
DB="$WORK/world.db"
W=1280 H=720
at() { echo "$(( $1 * W / 800 )) $(( $2 * H / 480 ))"; }
# Window points of the park's HUD and the social map at 1280 x 720 (taken from their screenshots).
SIDE_MENU="1221 54" MAP_BUTTON="1221 345" ADD_FRIEND="729 451" BELL="58 54"
# The mail entry is the first or the second of the bell's list (an advisor's entry may come first).
MAIL_SECOND="58 253" MAIL_FIRST="58 150"
# With one friend the map shows Ann, the add-friend slot, Ben and the random visit; the gift panel
# shows 1000, 2000 and 5000.
BEN_GIFT="729 369" GIFT_5000="857 370" GIFT_ACCEPT="1009 508"

# The server on PORT (0: any), its first line read for the address.
start_server() {
  coproc SRV { exec "$SERVER" --listen "127.0.0.1:$1" --db "$DB" --test-controls --sqlite-sync normal \
    2>>"$WORK/server.log"; }
  local line
  read -r -t 30 line <&"${SRV[0]}" || fail "the server did not start: $(tail -3 "$WORK/server.log")"
  SERVER_PID=$SRV_PID  # bash forgets SRV_PID once the process is gone
  ADDRESS=${line#listening on }
  URL="http://$ADDRESS"
}
trap 'kill -9 "${SERVER_PID:-}" 2>/dev/null; [ -n "${MENAGERIE_KEEP_E2E:-}" ] || rm -rf "$WORK"' EXIT
# What the server answers when PLAYER makes the call METHOD (params as JSON).
act() { curl -s -X POST "$URL/_test/act" -d "{\"as\":\"$1\",\"method\":\"$2\",\"params\":${3:-{\}}}"; }
field() {
  "$GAME" save dump --home "$1" | sed -n "s/^  \"$2\" = \"\{0,1\}\([^\" ]*\)\"\{0,1\}.*$/\1/p" | head -1
}

start_server 0

# 1. Both start fresh: a small ready park first (so that no tutorial stands between them and the
# social map), then the title screen, play, the nickname, the loading screen and the park.
for who in Ann Ben; do
  home="$WORK/${who,,}"
  play --home "$home" --park --sample-park --frames 30 2>/dev/null || fail "$who's park was not made"
  cat > first.script <<SCRIPT
330 tap $(at 400 345)
360 text $who
370 key enter
2400 screenshot $who-park.png
2450 quit
SCRIPT
  play --home "$home" --server "$URL" --size ${W}x$H --frames 2500 --script first.script 2>"$who.err" ||
    fail "$who's first run: $(tail -3 "$who.err")"
  [ "$(field "$home" nick)" = "$who" ] || fail "$who's nickname was not saved"
  [ -n "$(field "$home" sid)" ] || fail "$who's entry screen made no profile on the server"
  [ -n "$(field "$home" friendcode)" ] || fail "$who got no friend code"
  [ "$(png colours "$who-park.png")" -gt 50 ] || fail "$who's park did not show"
done
ANN=$(field "$WORK/ann" sid) BEN=$(field "$WORK/ben" sid) BEN_CODE=$(field "$WORK/ben" friendcode)
[ "$ANN" != "$BEN" ] || fail "Ann and Ben got the same profile"
cp -r "$WORK/ann" "$WORK/ann-early"  # her profile as it was: the third home

# 2. Ann's next start needs no --server: the options keep it. She opens the social map from the
# side menu, types Ben's friend code and sends it. The script plays by frame while the server
# answers in its own time: a session that missed its moment is played again, as a player would.
# The advisor's words about friends come some seconds into the park and wait for the back key:
# each session opens the map at another moment, and closes the words first when they are there.
for base in 6000 9000 12000 16000 20000; do
  cat > friend.script <<SCRIPT
330 tap $(at 400 345)
$base key back
$(( base + 600 )) tap $SIDE_MENU
$(( base + 630 )) tap $MAP_BUTTON
$(( base + 2000 )) tap $ADD_FRIEND
$(( base + 2005 )) text $BEN_CODE
$(( base + 2010 )) key enter
$(( base + 2500 )) screenshot ann-map.png
$(( base + 4000 )) quit
SCRIPT
  play --home "$WORK/ann" --size ${W}x$H --frames $(( base + 4100 )) --script friend.script 2>ann2.err ||
    fail "Ann's second run: $(tail -3 ann2.err)"
  act "$ANN" getFriends | grep -q "\"$BEN\"" && break
done
act "$ANN" getFriends | grep -q "\"$BEN\"" || fail "Ben is not Ann's friend: $(act "$ANN" getFriends)"

# 3. Ann sends Ben the 5000 she has, from his gift button; with less than that left, the 5000 shows
# in red, cannot be chosen, and accepting sends nothing more.
for base in 6000 9000 12000 16000 20000; do
  cat > gift.script <<SCRIPT
330 tap $(at 400 345)
$base key back
$(( base + 600 )) tap $SIDE_MENU
$(( base + 630 )) tap $MAP_BUTTON
$(( base + 2000 )) tap $BEN_GIFT
$(( base + 2100 )) tap $GIFT_5000
$(( base + 2110 )) screenshot ann-gift.png
$(( base + 2120 )) tap $GIFT_ACCEPT
$(( base + 3000 )) tap $BEN_GIFT
$(( base + 3100 )) tap $GIFT_5000
$(( base + 3105 )) screenshot ann-gift-refused.png
$(( base + 3110 )) tap $GIFT_ACCEPT
$(( base + 3200 )) key back
$(( base + 4000 )) quit
SCRIPT
  play --home "$WORK/ann" --size ${W}x$H --frames $(( base + 4100 )) --script gift.script 2>ann-gift.err ||
    fail "Ann's gift run: $(tail -3 ann-gift.err)"
  act "$BEN" getNotifications | grep -q gift_cash && break
done
gifts=$(act "$BEN" getNotifications | grep -o '"type":"gift_cash"' | wc -l)
[ "$gifts" = 1 ] || fail "Ben has $gifts gifts waiting, not 1: $(act "$BEN" getNotifications)"

# 4. The server dies without warning and comes back on the same store and port.
kill -9 "$SERVER_PID"
wait "$SERVER_PID" 2>/dev/null || true
start_server "${ADDRESS##*:}"
act "$BEN" getFriends | grep -q "\"$ANN\"" || fail "the friendship was lost with the server"

# 5. Ben opens his mail: the gift is credited once, and a restart credits nothing more.
gift_id=$(act "$BEN" getNotifications | sed -n 's/.*"id":"\([^"]*\)","type":"gift_cash".*/\1/p')
# Whether the advisor's words stand in the way depends on when the park arrived: each session
# either closes them with the back key first or goes straight to the bell.
for attempt in "6000 none" "6000 back" "12000 none" "12000 back" "20000 back"; do
  base=${attempt% *} first=${attempt#* }
  cat > mail.script <<SCRIPT
330 tap $(at 400 345)
$( [ "$first" = back ] && echo "$base key back" )
$(( base + 600 )) tap $BELL
$(( base + 650 )) screenshot ben-notes.png
$(( base + 700 )) tap $MAIL_SECOND
$(( base + 750 )) screenshot ben-mail.png
$(( base + 800 )) tap $MAIL_FIRST
$(( base + 900 )) tap 640 360
$(( base + 2000 )) quit
SCRIPT
  play --home "$WORK/ben" --size ${W}x$H --frames $(( base + 2100 )) --script mail.script 2>ben-mail.err ||
    fail "Ben's mail run: $(tail -3 ben-mail.err)"
  [ -n "$(field "$WORK/ben" credited)" ] && break
done
# His park earns and pays meanwhile, so his cash says little; his save keeps the gift's id as
# credited, and the server holds it acknowledged.
credited=$(field "$WORK/ben" credited)
[ "$credited" = "$gift_id" ] || fail "Ben's save keeps '$credited' as credited, not the gift $gift_id"
act "$BEN" getNotifications | grep -q gift_cash && fail "the credited gift was not acknowledged"
play --home "$WORK/ben" --size ${W}x$H --frames 8100 --script mail.script 2>ben-again.err ||
  fail "Ben's next run: $(tail -3 ben-again.err)"
[ "$(field "$WORK/ben" credited)" = "$credited" ] || fail "a restart changed the credited mails"
act "$BEN" getNotifications | grep -q gift_cash && fail "the gift came back after a restart"

# 6. Ann plays on in her park for several minutes of game time: the automatic save's cloud copy
# goes up (at most every 181 s), to the restarted server at the address her options keep.
cat > cloud.script <<SCRIPT
330 tap $(at 400 345)
29000 screenshot ann-later.png
30000 quit
SCRIPT
play --home "$WORK/ann" --size ${W}x$H --frames 30100 --script cloud.script 2>ann3.err ||
  fail "Ann's long run: $(tail -3 ann3.err)"
act "$ANN" getMySaveGame '{"sendRawData":1}' > cloud.json
grep -q '"rawData"' cloud.json || fail "the server holds no save of Ann: $(head -c 300 cloud.json)"
raw=$(sed 's/.*"rawData":"\([^"]*\)".*/\1/' cloud.json | sed 's/\\\//\//g')
echo "$raw" | base64 -d > cloud.bin 2>/dev/null || fail "Ann's cloud copy is not Base64"
grep -qa "Ann" cloud.bin || fail "Ann's cloud copy lacks her nickname"

# 7. The third home holds Ann's early profile: the entry screen finds the server's copy newer and
# takes it (the identity stays the home's own).
cat > restore.script <<SCRIPT
330 tap $(at 400 345)
20000 screenshot restored.png
20100 quit
SCRIPT
before=$(field "$WORK/ann-early" savecounter)
play --home "$WORK/ann-early" --size ${W}x$H --frames 20200 --script restore.script 2>restore.err ||
  fail "the third home's run: $(tail -3 restore.err)"
after=$(field "$WORK/ann-early" savecounter)
[ "$after" -gt "$(( before + 1 ))" ] ||
  fail "the cloud save was not restored on the third home (save counter $before -> $after)"
[ "$(field "$WORK/ann-early" sid)" = "$ANN" ] || fail "the restore changed the identity"
echo "ok: online with a real server; screenshots in $WORK"

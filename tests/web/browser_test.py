#!/usr/bin/python3
"""The page in headless Chromium and headless Firefox, against the native build.

    tests/web/browser_test.py SITE_DIR NATIVE_BINARY DATA_DIR [--shots DIR]

Checks that a script of the site and the page's headless autopilot game
give the native traces byte for byte, that keys sent to the page reach the
game, that a hidden page stands still and lets go of the keys held, that
the address takes only what a page should (parameters added to a link
ignored, bad escapes and other options refused, scripts of the site only),
that the record is there after a reload and no link or demonstration
touches it, that another game after the closing screen plays as a fresh
one, that two tabs keep the better of their records (those in Chromium,
whose tabs it drives), and that a real-time game keeps virtual
time to real time, loses no frame and leaves the main thread mostly idle
(that one in Chromium, whose metrics it reads). The page's own controls
stay off the picture at three window sizes, keep their level across a
reload and leave the keyboard to the game; a page loaded once plays with
the server gone. The site is served under a path of its own, and nothing
outside it is asked for. Prints what it measured; with --shots, keeps
screenshots of the play, the name entry, the closing screen and the three
window sizes. Each check runs in a fresh browser with a fresh profile.
"""
import argparse
import functools
import http.server
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bidi  # noqa: E402
import devtools  # noqa: E402
import touch_game  # noqa: E402

START = "--start-time&12:00:00.00"
failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


# Where the site is served: a path of its own, as on a shared host.
SITE_PATH = "/kestrovane/"
asked_outside = set()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass

    def send_head(self):
        if not self.path.startswith(SITE_PATH):
            asked_outside.add(self.path)
        return super().send_head()


def serve(root):
    """`root` holds the site at SITE_PATH; the server and the page's address."""
    handler = functools.partial(QuietHandler, directory=root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}{SITE_PATH}index.html"


# Holds Space from the first frame to the 300th, then deserts: a record.
HOLD_SCRIPT = ("name Ann\nwait Space\nwait N\nwait Space\nframe 1 down Space\n"
               "frame 300 up Space\nframe 301 down Esc\nframe 302 up Esc\n"
               "wait Y\nwait Space\nwait Space\n")


def native_run(binary, data, args, record=None):
    """The native trace of a headless run, and the record it leaves."""
    with tempfile.TemporaryDirectory(prefix="kestrovane-native-") as run:
        for name in os.listdir(data):
            shutil.copy(os.path.join(data, name), run)
        for name, text in zip(("score.dat", "name.dat"), record or ()):
            with open(os.path.join(run, name), "w") as out:
                out.write(text)
        with open(os.path.join(run, "hold.script"), "w") as out:
            out.write(HOLD_SCRIPT)
        subprocess.run([binary, *args, "--trace", "play.jsonl"], cwd=run, check=True,
                       stdout=subprocess.DEVNULL)

        def read(name):
            path = os.path.join(run, name)
            return open(path).read() if os.path.exists(path) else None
        return read("play.jsonl"), (read("score.dat"), read("name.dat"))


def native_trace(binary, data, args):
    return native_run(binary, data, args)[0]


def record_in(browser):
    return tuple(browser.evaluate(f"window.kestrovane.readFile('{name}')")
                 for name in ("score.dat", "name.dat"))


def said(browser):
    return browser.evaluate("document.getElementById('output').textContent")


def frames(trace):
    return [json.loads(line) for line in trace.splitlines() if '"event"' not in line]


def run_ended(browser):
    browser.wait_for("window.kestrovane.status === 'ended'")
    return browser.evaluate("window.kestrovane.exitCode")


def headless_autopilot(Browser, page, expected):
    with Browser() as browser:
        browser.open(page + "?--headless&--no-sound&--autopilot&--trace&play.jsonl"
                     "&--console&console.txt")
        started = time.monotonic()
        status = run_ended(browser)
        took = time.monotonic() - started
        trace = browser.evaluate("window.kestrovane.readFile('play.jsonl')")
        check(status == 0, f"the headless autopilot game ends with status 0 (got {status})")
        check(trace == expected,
              f"{Browser.name}: its trace equals the native one byte for byte "
              f"({len(trace or '')} bytes, {took:.1f} s in the page)")
        check("Version 1.0 for the web" in (browser.evaluate(
            "window.kestrovane.readFile('console.txt')") or ""),
              f"{Browser.name}: the closing screen's version line says 'for the web'")
        check(browser.evaluate("document.querySelectorAll('#run-files a').length") == 2,
              f"{Browser.name}: the run's two files are offered for download")
        # A demonstration keeps no record, and the run's files are not kept.
        browser.open(page + "?--version")
        run_ended(browser)
        check("kestrovane" in said(browser), "--version is printed in the page")
        check(record_in(browser) == (None, None) and
              browser.evaluate("window.kestrovane.readFile('play.jsonl')") is None,
              f"{Browser.name}: after a reload neither a record nor the run's files are there")


def address(Browser, page):
    """What the address may and may not ask of the page."""
    with Browser() as browser:
        browser.open(page + "?fbclid=IwAR0abc&utm_source=x")
        browser.wait_for("['waiting', 'ended'].includes(window.kestrovane.status)")
        check(browser.evaluate("window.kestrovane.status") == "waiting",
              f"{Browser.name}: a link with ?fbclid=...&utm_source=... plays: the name is asked")
        other_origin = page.replace("127.0.0.1", "localhost").replace("index.html", "game.script")
        refused = [
            ("?%ZZ", "bad escape", "a bad escape"),
            ("?--config&x", "--config is not available in the page", "?--config&x"),
            ("?--data&x", "--data is not available in the page", "?--data&x"),
            ("?--bogus", "unknown option '--bogus'", "an unknown option"),
            ("?--headless&--script&" + urllib.parse.quote(other_origin, safe=""),
             "--script names a file of the game or of this site", "a script of another origin"),
            ("?--headless&--autopilot&--trace&%2Fgame%2Fscore.dat",
             "--trace names a file of the run's own", "a trace into the game directory"),
        ]
        for query, error, what in refused:
            browser.open(page + query)
            status = run_ended(browser)
            check(status == 2 and error in said(browser),
                  f"{Browser.name}: {what} is refused with its error in the page (status {status})")
        browser.open(page + "?--help")
        run_ended(browser)
        help_text = said(browser)
        check("--autopilot" in help_text and
              not any(option in help_text for option in
                      ("--config", "--data", "--record", "--keep-running", "--verbose")),
              "the page's help lists only the options the page takes")


def record_kept(page, binary, data):
    """A record is the player's: kept after a reload, never touched by a
    headless run or its outputs; another game after the closing screen
    plays as a fresh program would."""
    first_trace, record = native_run(binary, data, ["--headless", "--no-sound", "--script",
                                                    "hold.script"])
    again_trace, _ = native_run(binary, data, ["--headless", "--no-sound", "--script",
                                               "hold.script"], record)
    with devtools.Browser() as browser:
        browser.open(page + "?--no-sound&--replay&hold.script&--trace&play.jsonl")
        status = run_ended(browser)
        check(status == 0 and record_in(browser) == record and
              browser.evaluate("window.kestrovane.readFile('play.jsonl')") == first_trace,
              f"a replayed game plays as natively and leaves the record {record}")
        browser.evaluate("document.getElementById('play-again').click()")
        browser.wait_for("window.kestrovane.status !== 'ended'")
        status = run_ended(browser)
        check(status == 0 and
              browser.evaluate("window.kestrovane.readFile('play.jsonl')") == again_trace,
              "'Play again' plays the game again as a fresh program, on the record it left")
        browser.open(page + "?--version")
        run_ended(browser)
        check(record_in(browser) == record, f"after a reload the record is {record}")
        browser.open(page + "?--headless&--no-sound&--autopilot&--console&score.dat")
        run_ended(browser)
        browser.open(page + "?--no-sound")
        at_wait(browser, 0)
        check(record_in(browser) == record,
              "a headless autopilot run with --console score.dat, then a plain load: "
              f"the record is still {record}")


KEYS = {
    "Space": (" ", 32), "Enter": ("Enter", 13), "KeyN": ("n", 78), "KeyY": ("y", 89),
    "ArrowRight": ("ArrowRight", 39), "Escape": ("Escape", 27),
}


def press(browser, code, key=None, virtual=None):
    key, virtual = (key, virtual) if key else KEYS[code]
    text = key if len(key) == 1 else ("\r" if code == "Enter" else None)
    browser.key(code, key, True, text, virtual)
    browser.key(code, key, False, None, virtual)


def at_wait(browser, count):
    browser.wait_for(f"window.kestrovane.status === 'waiting' && window.kestrovane.waits === {count}")


def into_the_round(browser, name_typed=lambda: None):
    # The name line is typed while nothing else is waited for.
    browser.wait_for("window.kestrovane.status === 'waiting' && window.kestrovane.waits === 0")
    for letter in "Kim":
        press(browser, "Key" + letter.upper(), letter, ord(letter.upper()))
    name_typed()
    press(browser, "Enter")
    at_wait(browser, 1)  # the logo, once the name is read
    press(browser, "Space")
    at_wait(browser, 2)  # instructions? no
    press(browser, "KeyN")
    at_wait(browser, 3)  # the round's intro
    press(browser, "Space")


def keys_reach_the_game(Browser, page, shots):
    with Browser() as browser:
        browser.open(page + "?--no-sound&--trace&keys.jsonl&" + START)

        def name_typed():
            if shots:
                # The typed line is drawn at the next blink of the cursor.
                time.sleep(0.5)
                browser.screenshot(os.path.join(shots, f"name-entry-{Browser.name}.png"))

        into_the_round(browser, name_typed)
        trace = "window.kestrovane.readFile('keys.jsonl') || ''"
        browser.wait_for(f"({trace}).includes('\"frame\":5,')")
        browser.key("ArrowRight", "ArrowRight", True, None, 39)
        browser.wait_for(f"({trace}).includes('\"keyRight\":1')")
        browser.key("ArrowRight", "ArrowRight", False, None, 39)
        browser.key("Space", " ", True, " ", 32)
        browser.wait_for(f"({trace}).includes('\"keyFire\":1')")
        browser.key("Space", " ", False, None, 32)
        # Hidden, the game lets go of the keys held and stands still.
        last_frame = f"JSON.parse(({trace}).trimEnd().split('\\n').pop())"
        browser.key("ArrowRight", "ArrowRight", True, None, 39)
        browser.wait_for(f"{last_frame}.keyRight === 1")
        browser.hide()
        stopped_at = browser.evaluate(f"{last_frame}.frame")
        time.sleep(1)  # a second of real time, for the clock to stand still in
        # The frame under way when the page was hidden may still end; playing
        # on would be some seventy frames.
        later = browser.evaluate(f"{last_frame}.frame")
        check(later - stopped_at <= 1,
              f"hidden, the page stands still (frame {stopped_at}, a second later {later})")
        browser.show()
        browser.wait_for(f"{last_frame}.frame > {stopped_at} + 10")
        check(browser.evaluate(f"{last_frame}.keyRight") == 0,
              "shown again, the key held when it was hidden is let go")
        browser.key("ArrowRight", "ArrowRight", False, None, 39)
        press(browser, "Escape")
        at_wait(browser, 4)  # deserting? yes, with the key labelled Y of a German layout
        press(browser, "KeyZ", "y", 89)
        # No to any question, and through the summary and the ending pictures.
        waits = 4
        while not browser.evaluate("window.kestrovane.status === 'ended'"):
            browser.wait_for("window.kestrovane.status === 'ended' || "
                             f"(window.kestrovane.status === 'waiting' && window.kestrovane.waits > {waits})")
            waits = browser.evaluate("window.kestrovane.waits")
            if browser.evaluate("window.kestrovane.status") == "waiting":
                press(browser, "KeyN")
        status = run_ended(browser)
        played = frames(browser.evaluate(trace))
        check(status == 0, f"the game played with keys ends with status 0 (got {status})")
        check(any(f["keyRight"] for f in played) and any(f["keyFire"] for f in played),
              "Right held and Space show in the trace")
        gun = [f["sprites"]["playerGun"]["x"] for f in played]
        check(max(gun) > gun[0], f"the gun moved right (x {gun[0]} to {max(gun)})")


def play_to_the_end(tab, name, hold_seconds):
    """A game played at the keys: the name, Space held for a while, then
    deserting and through to the closing screen."""
    at_wait(tab, 0)
    for letter in name:
        press(tab, "Key" + letter.upper(), letter, ord(letter.upper()))
    press(tab, "Enter")
    at_wait(tab, 1)
    press(tab, "Space")
    at_wait(tab, 2)
    press(tab, "KeyN")
    at_wait(tab, 3)
    press(tab, "Space")
    tab.key("Space", " ", True, " ", 32)
    time.sleep(hold_seconds)
    tab.key("Space", " ", False, None, 32)
    press(tab, "Escape")
    # Yes to deserting, or any key for a summary if the gun was lost; then
    # no to any question, and through the ending pictures.
    at_wait(tab, 4)
    press(tab, "KeyY")
    waits = 4
    while tab.evaluate("window.kestrovane.status") != "ended":
        tab.wait_for("window.kestrovane.status === 'ended' || "
                     f"(window.kestrovane.status === 'waiting' && window.kestrovane.waits > {waits})")
        waits = tab.evaluate("window.kestrovane.waits")
        if tab.evaluate("window.kestrovane.status") == "waiting":
            press(tab, "KeyN")
    return record_in(tab)


def two_tabs(page, first_holds, second_holds):
    """Two tabs, both started on the same stored record, each ending a game
    with a record of its own: the better one is kept, with its holder."""
    with devtools.Browser() as browser:
        first = browser
        first.open(page + "?--no-sound")
        at_wait(first, 0)
        second = browser.new_tab()
        second.open(page + "?--no-sound")
        at_wait(second, 0)
        browser.bring_to_front(first)
        first_record = play_to_the_end(first, "Ann", first_holds)
        browser.bring_to_front(second)
        second_record = play_to_the_end(second, "Bob", second_holds)
        # A tie keeps the one stored first.
        best = second_record if int(second_record[0]) > int(first_record[0]) else first_record
        second.open(page + "?--version")
        run_ended(second)
        kept = record_in(second)
        check(kept == best and int(first_record[0]) > 0 and int(second_record[0]) > 0,
              f"two tabs end games with {first_record} and then {second_record}: "
              f"after a reload the record is {kept}")


def real_time_autopilot(page, expected, shots):
    with devtools.Browser() as browser:
        browser.open(page + "?--autopilot&--trace&play.jsonl&" + START)
        # The player's first click lets the page play sound.
        browser.click(10, 10)
        trace = "window.kestrovane.readFile('play.jsonl') || ''"
        # Ten seconds of play, from a frame line to a frame line.
        sample = f"""(() => {{
            const lines = ({trace}).trimEnd().split('\\n');
            const last = JSON.parse(lines[lines.length - 1]);
            return [last.t, performance.now(), last.frame];
        }})()"""
        browser.wait_for(f"({trace}).includes('\"frame\":60,')")
        browser.call("Performance.enable")

        def busy():
            metrics = browser.call("Performance.getMetrics")["metrics"]
            return {m["name"]: m["value"] for m in metrics}["TaskDuration"]

        virtual0, real0, _ = browser.evaluate(sample)
        task0, wall0 = busy(), time.monotonic()
        time.sleep(10)
        virtual1, real1, frame1 = browser.evaluate(sample)
        task1, wall1 = busy(), time.monotonic()
        ratio = (virtual1 - virtual0) / (real1 - real0)
        load = (task1 - task0) / (wall1 - wall0)
        check(0.97 <= ratio <= 1.03,
              f"virtual time over real time in 10 s of play: {ratio:.4f} (frame {frame1})")
        check(load < 0.15, f"the main thread is busy {100 * load:.1f} % of the time in play")
        latency = browser.evaluate("window.kestrovane.soundLatency()")
        underruns = browser.evaluate("window.kestrovane.soundUnderruns")
        check(latency is not None and latency.get("base") is not None,
              f"the sound plays through the audio worklet: the browser's base latency "
              f"{latency and latency.get('base')} s, output latency "
              f"{latency and latency.get('output')} s; {underruns} underruns in play")
        if shots:
            browser.screenshot(os.path.join(shots, "play.png"))
        status = run_ended(browser)
        got = browser.evaluate(trace)
        check(status == 0, f"the real-time autopilot game ends with status 0 (got {status})")
        steps = sorted({b["t"] - a["t"] for a, b in zip(frames(got), frames(got)[1:])
                        if b["frame"] == a["frame"] + 1})
        check(got == expected, "its trace equals the native one: no frame lost, each t as "
              f"natively (t rises by {steps} ms from a frame to the next)")
        if shots:
            browser.screenshot(os.path.join(shots, "closing.png"))


# Each key pressed and taken in play (a picture drawn within 30 ms of each,
# where the rounds' pauses draw none) is paired with the frame that takes it
# in (the first picture drawn after the game took the key from the page) and
# the end of the animation frame that puts that picture on the screen.
KEY_TO_SCREEN = """(() => {
    const page = kestrovanePage, pressed = [], taken = [], drawn = [];
    const latencies = window.keyToScreen = [];
    let lastDrawn = -Infinity;
    window.addEventListener('keydown', (event) => {
        pressed.push(event.timeStamp - lastDrawn < 30 ? event.timeStamp : null);
    });
    const shift = page.events.shift;
    page.events.shift = function () {
        const event = shift.call(this);
        if (event && event.kind === 1) taken.push([pressed.shift(), performance.now()]);
        return event;
    };
    const show = page.showPicture;
    page.showPicture = function (...picture) {
        show.apply(this, picture);
        lastDrawn = performance.now();
        for (const [press, take] of taken.splice(0)) {
            if (press !== null && lastDrawn - take < 30) drawn.push(press);
        }
    };
    // A task posted from an animation frame runs once that frame is drawn.
    const drawnFrame = new MessageChannel();
    drawnFrame.port1.onmessage = () => {
        const now = performance.now();
        latencies.push(...drawn.splice(0).map((time) => now - time));
    };
    const frame = () => {
        drawnFrame.port2.postMessage(null);
        requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
})()"""


def key_to_screen(page, presses=80, tries=2):
    """Keys pressed at random moments of play, to the animation frame that shows them."""
    for attempt in range(tries):
        with devtools.Browser() as browser:
            browser.open(page + "?--no-sound&--trace&keys.jsonl&" + START)
            into_the_round(browser)
            browser.wait_for("(window.kestrovane.readFile('keys.jsonl') || '').includes('\"frame\":5,')")
            browser.evaluate(KEY_TO_SCREEN)
            for index in range(presses):
                code = ("ArrowLeft", "ArrowRight")[index % 2]
                virtual = (37, 39)[index % 2]
                browser.key(code, code, True, None, virtual)
                time.sleep(random.uniform(0.04, 0.08))
                browser.key(code, code, False, None, virtual)
                time.sleep(random.uniform(0.05, 0.12))
            time.sleep(0.2)
            latencies = sorted(browser.evaluate("window.keyToScreen"))
        mean = sum(latencies) / max(1, len(latencies))
        p90 = latencies[int(0.9 * len(latencies))] if latencies else float("nan")
        print(f"key to the animation frame that shows it: mean {mean:.1f} ms, p90 {p90:.1f} ms, "
              f"{len(latencies)} of {presses} keys pressed in play (try {attempt + 1})")
        if len(latencies) >= presses / 4 and mean <= 20:
            break
    check(len(latencies) >= presses / 4,
          f"{len(latencies)} of the {presses} keys were pressed in play and taken in")
    check(mean <= 20, f"a key reaches the screen in {mean:.1f} ms on the mean (at most 20)")


def site_script(Browser, page, expected):
    """A script file of the site, named on the page's command line."""
    with Browser() as browser:
        browser.open(page + "?--headless&--no-sound&--script&game.script&--trace&play.jsonl")
        status = run_ended(browser)
        trace = browser.evaluate("window.kestrovane.readFile('play.jsonl')")
        check(status == 0 and trace == expected,
              f"{Browser.name}: a --script file of the site plays as natively (status {status})")


# Every box of the page's controls, and the picture's, in CSS pixels.
CONTROL_BOXES = """JSON.parse(JSON.stringify({
    picture: document.getElementById('screen').getBoundingClientRect(),
    controls: [...document.querySelectorAll('#controls :is(button, input, span, a, p)')]
        .filter((element) => !element.hidden && element.getClientRects().length > 0)
        .map((element) => ({id: element.id || element.textContent.trim(),
                             box: element.getBoundingClientRect()})),
}))"""


def overlaps(a, b):
    return a["left"] < b["right"] and b["left"] < a["right"] and a["top"] < b["bottom"] and \
        b["top"] < a["bottom"]


def controls_off_the_picture(browser, width, height, when):
    boxes = browser.evaluate(CONTROL_BOXES)
    picture = boxes["picture"]
    over = [c["id"] for c in boxes["controls"] if overlaps(c["box"], picture)]
    outside = [c["id"] for c in boxes["controls"]
               if c["box"]["right"] > width + 0.5 or c["box"]["bottom"] > height + 0.5]
    check(not over and not outside and picture["width"] > width / 2,
          f"{browser.name} at {width} x {height}, {when}: the picture {picture['width']:.0f} x "
          f"{picture['height']:.0f}, no control over it (over: {over}) or off the window "
          f"(off: {outside})")


def page_layout(Browser, page, shots):
    """The page's controls around the picture, in a landscape window, a small
    one and a phone's, as the real-time game plays with its sound note shown."""
    with Browser() as browser:
        for width, height in ((1280, 720), (800, 600), (390, 844)):
            browser.set_viewport(width, height)
            browser.open(page + "?--replay&game.script&--trace&replay.jsonl")
            browser.wait_for("(window.kestrovane.readFile('replay.jsonl') || '').includes('\"frame\":40,')")
            check(browser.evaluate("!document.getElementById('sound-note').hidden"),
                  f"{Browser.name}: the sound note shows until the first key or click")
            controls_off_the_picture(browser, width, height, "in play")
            if shots:
                browser.screenshot(os.path.join(shots, f"{Browser.name}-{width}x{height}.png"))
        run_ended(browser)
        check(browser.evaluate("document.getElementById('sound-note').hidden"),
              f"{Browser.name}: the sound note goes once the game has ended")
        if Browser is bidi.Browser:
            # Firefox's headless canvas has no WebGL: the picture is the 2D path's.
            painted = browser.evaluate("""(() => {
                const canvas = document.getElementById('screen');
                const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
                return pixels.some((value, index) => index % 4 !== 3 && value !== 0);
            })()""")
            check(painted, "Firefox: the 2D canvas paints the picture")


def sound_level_and_focus(Browser, page):
    """F7, F8 and F9 set the page's sound level, kept over a reload; neither they
    nor the Full screen button take anything from the game."""
    level = "[document.getElementById('sound').textContent, document.getElementById('volume-text').textContent]"
    with Browser() as browser:
        browser.open(page + "?--no-sound&--trace&keys.jsonl&" + START)
        at_wait(browser, 0)
        for code in ("F7", "F7", "F7", "F8", "F9"):
            browser.key(code, code, True, None, 0)
            browser.key(code, code, False, None, 0)
        check(browser.evaluate(level) == ["Sound off", "80 %"],
              f"{Browser.name}: F7 three times, F8 and F9 give sound off at 80 % "
              f"(got {browser.evaluate(level)})")
        # The button is clicked, then the name is typed and ended with Enter.
        button = browser.evaluate("(() => { const box = document.getElementById('full-screen')"
                                  ".getBoundingClientRect(); return [box.x + box.width / 2, "
                                  "box.y + box.height / 2]; })()")
        browser.click(*button)
        check(browser.evaluate("document.activeElement === document.getElementById('screen')"),
              f"{Browser.name}: the Full screen button gives the keyboard back to the game")
        # Headless Firefox's window never has the focus, so it tells no page of
        # focus moves: this one is Chromium's.
        if Browser is devtools.Browser:
            kept = browser.evaluate("""(async () => {
                let kept = 0;
                for (const control of document.querySelectorAll('#controls :is(button, a)')) {
                    control.focus();
                    await new Promise((resolve) => setTimeout(resolve, 50));
                    if (document.activeElement === control) ++kept;
                }
                return kept;
            })()""", await_promise=True)
            check(kept == 0, f"Chromium: no button or link keeps the focus ({kept} did)")
        try:
            browser.wait_for("document.fullscreenElement !== null", timeout=5)
        except RuntimeError:
            pass  # a browser may refuse it; the label must say so all the same
        full = browser.evaluate("document.fullscreenElement !== null")
        said = "document.getElementById('full-screen').textContent"
        try:
            # The page hears of the change at the next frame.
            browser.wait_for(f"{said} === (document.fullscreenElement ? 'Exit full screen' : "
                             "'Full screen')", timeout=5)
        except RuntimeError:
            pass
        label = browser.evaluate(said)
        check(label == ("Exit full screen" if full else "Full screen"),
              f"{Browser.name}: the button says '{label}' (in full screen: {full})")
        for letter in "Jo":
            press(browser, "Key" + letter.upper(), letter, ord(letter.upper()))
        press(browser, "Enter")
        at_wait(browser, 1)
        check(browser.evaluate("document.fullscreenElement !== null") == full,
              f"{Browser.name}: the Enter that ends the name leaves full screen as it was")
        browser.open(page + "?--version")
        run_ended(browser)
        check(browser.evaluate(level) == ["Sound off", "80 %"],
              f"{Browser.name}: the sound level is kept over a reload")
        # A level the page cannot read is none at all.
        browser.evaluate("localStorage.setItem('kestrovane-sound-level', '{\"volume\": 150, \"on\": true}')")
        browser.open(page + "?--version")
        check(browser.evaluate(level) == ["Sound on", "100 %"],
              f"{Browser.name}: a stored level out of range gives full sound (got {browser.evaluate(level)})")


# Every file the page's head and its manifest name, with its status and kind.
HEAD_FILES = """(async () => {
    const manifest = document.querySelector('link[rel=manifest]').href;
    const icons = (await (await fetch(manifest)).json()).icons.map((icon) => new URL(icon.src, manifest).href);
    const named = [...document.querySelectorAll('link[href]')].map((link) => link.href)
        .concat([...document.querySelectorAll('meta[content$=".png"]')]
            .map((meta) => new URL(meta.content, location.href).href), icons);
    return Promise.all(named.map((url) => fetch(url).then((reply) =>
        [url.replace(location.origin, ''), reply.status, reply.headers.get('Content-Type')])));
})()"""


# Until the browser keeps the one cache of the site's version `version`.
ONLY_CACHE = """(async () => {{
    for (let tries = 0; tries < 300; ++tries) {{
        const names = await caches.keys();
        if (names.length === 1 && names[0].endsWith(' {version}')) return true;
        await new Promise((resolve) => setTimeout(resolve, 100));
    }}
    return false;
}})()"""


def new_build(site):
    """The site as a new build of it leaves it: a file changed, the worker's version with it."""
    with open(os.path.join(site, "page.css"), "a") as style:
        style.write("/* the next build */\n")
    worker = os.path.join(site, "service_worker.js")
    with open(worker) as text:
        script = text.read()
    version = re.search(r"const CACHE = OURS \+ '([0-9a-f]+)'", script).group(1)
    with open(worker, "w") as text:
        text.write(script.replace(version, version[::-1]))
    return version[::-1]


def offline(Browser, root, expected):
    """The page loaded once plays with its server gone; before that, its
    loading bar has counted every byte, everything its head names is there,
    and a new build of the site has replaced the one kept."""
    # A site of its own, which this check builds anew.
    root = shutil.copytree(root, tempfile.mkdtemp(prefix="kestrovane-offline-"), dirs_exist_ok=True)
    server, page = serve(root)
    with Browser() as browser:
        browser.open(page + "?--version")
        run_ended(browser)
        loaded = browser.evaluate("[document.getElementById('loading').hidden, "
                                  "document.getElementById('loading').getAttribute('aria-valuenow')]")
        check(loaded == [True, "100"],
              f"{Browser.name}: the loading bar came to 100 % and went (got {loaded})")
        named = browser.evaluate(HEAD_FILES, await_promise=True)
        missing = [file for file in named if file[1] != 200]
        check(len(named) >= 6 and not missing,
              f"{Browser.name}: the {len(named)} files that the head and the manifest name are "
              f"there (missing: {missing})")
        if Browser is devtools.Browser:
            errors = browser.call("Page.getInstallabilityErrors")["installabilityErrors"]
            check(not errors, f"Chromium: the page can be installed as an app (errors: {errors})")
        # The files kept once the service worker is in charge (0 if it never is).
        kept = browser.evaluate("""Promise.race([
            navigator.serviceWorker.ready.then(() => caches.keys())
                .then((names) => Promise.all(names.map((name) => caches.open(name)
                    .then((cache) => cache.keys()))))
                .then((lists) => lists.flat().length),
            new Promise((resolve) => setTimeout(() => resolve(0), 30000))])""", await_promise=True)
        version = new_build(os.path.join(root, SITE_PATH.strip("/")))
        browser.open(page + "?--version")
        replaced = browser.evaluate(ONLY_CACHE.format(version=version), await_promise=True)
        style = browser.evaluate("fetch('page.css').then((reply) => reply.text())", await_promise=True)
        check(replaced and "the next build" in style,
              f"{Browser.name}: the load after a new build brings it in, in place of the one kept")
        server.shutdown()
        server.server_close()
        status, trace = None, None
        try:
            browser.open(page + "?--headless&--no-sound&--autopilot&--trace&play.jsonl", timeout=30)
            status = run_ended(browser)
            trace = browser.evaluate("window.kestrovane.readFile('play.jsonl')")
        except RuntimeError as error:
            print(f"      {error}")
        check(status == 0 and trace == expected,
              f"{Browser.name}: with the server gone, a reload plays as natively "
              f"({kept} files kept, status {status})")
    shutil.rmtree(root, ignore_errors=True)


def file_address(Browser, site):
    """Opened from its file, the page says how to serve it."""
    with Browser() as browser:
        browser.open("file://" + os.path.join(os.path.abspath(site), "index.html"), ready="true")
        said = browser.evaluate("document.getElementById('loading-text').textContent")
        check("./web.sh" in said and "web server" in said,
              f"{Browser.name}: opened from its file, the page says to serve it ({said!r})")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("native")
    parser.add_argument("data")
    parser.add_argument("--shots")
    parser.add_argument("--quick", action="store_true", help="leave out the real-time game")
    args = parser.parse_args()
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    native = os.path.abspath(args.native)
    expected = native_trace(native, args.data, ["--headless", "--no-sound", "--autopilot"])
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "smoke",
                          "fire_and_move.script")
    scripted = native_trace(native, args.data, ["--headless", "--no-sound", "--script", script])
    # The site as it is, with a script beside the page.
    root = tempfile.mkdtemp(prefix="kestrovane-site-")
    site = os.path.join(root, SITE_PATH.strip("/"))
    shutil.copytree(args.site, site)
    shutil.copy(script, os.path.join(site, "game.script"))
    with open(os.path.join(site, "hold.script"), "w") as out:
        out.write(HOLD_SCRIPT)
    server, page = serve(root)
    try:
        for Browser in (devtools.Browser, bidi.Browser):
            site_script(Browser, page, scripted)
            headless_autopilot(Browser, page, expected)
            keys_reach_the_game(Browser, page, args.shots)
            page_layout(Browser, page, args.shots)
            sound_level_and_focus(Browser, page)
            offline(Browser, root, expected)
            file_address(Browser, site)
            address(Browser, page)
        record_kept(page, native, args.data)
        # Space held long enough for a kill or more (the helicopters come in
        # range after about five seconds), longer first, then shorter first.
        for first_holds in (9, 6):
            two_tabs(page, first_holds, 15 - first_holds)
        for width, height in ((390, 844), (844, 390)):
            touch_game.play(page, width, height, args.shots, check)
        if not args.quick:
            # With sound, as a player has it: the sounds change the run.
            with_sound = native_trace(native, args.data, ["--headless", "--autopilot"])
            real_time_autopilot(page, with_sound, args.shots)
            key_to_screen(page)
        check(not asked_outside, f"nothing is asked for outside the site's path ({sorted(asked_outside)})")
    finally:
        server.shutdown()
        shutil.rmtree(root, ignore_errors=True)
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

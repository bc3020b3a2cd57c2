"""A game on a phone's touch screen, played with taps only, for the browser test.

The name is typed into the page's field (Input.insertText standing in for
the phone's keyboard), the story question answered, the gun moved both ways
(a thumb slid from one arrow onto the other too), Fire held with Left by a
second finger, a pause and a desert answered. The
trace must show each; the page must hand its host exactly the key events of
the keys the controls stand for; every control must be reachable, a thumb's
size and clear of the picture.
"""
import json
import os
import time

import devtools

START = "--start-time&12:00:00.00"
TRACE = "window.kestrovane.readFile('touch.jsonl') || ''"
LAST_FRAME = f"JSON.parse(({TRACE}).trimEnd().split('\\n').pop())"
KEY_DOWN, KEY_UP, TEXT = 1, 2, 3

# Counts what the page asks of the browser before the page's scripts run.
COUNT_REQUESTS = """
window.touchTest = {wakeLocks: 0, fullScreens: 0};
if (navigator.wakeLock) {
  const ask = navigator.wakeLock.request.bind(navigator.wakeLock);
  navigator.wakeLock.request = (type) => { ++touchTest.wakeLocks; return ask(type); };
}
Element.prototype.requestFullscreen = function () {
  ++touchTest.fullScreens;
  return Promise.resolve();
};
"""

# The key events and text the page hands its host, in order.
LOG_EVENTS = """
touchTest.events = [];
const pushed = kestrovanePage.events.push.bind(kestrovanePage.events);
kestrovanePage.events.push = (event) => {
  if (event.kind !== 4) touchTest.events.push([event.kind, event.text]);
  return pushed(event);
};
"""

# What is wrong with the controls shown: each must be a thumb's size, on the
# screen and off the picture.
LAYOUT_FAULTS = """(() => {
  const picture = document.getElementById('screen').getBoundingClientRect();
  const faults = [];
  for (const control of document.querySelectorAll('#touch-controls button, #touch-controls input')) {
    const box = control.getBoundingClientRect();
    if (box.width === 0 || getComputedStyle(control).visibility !== 'visible') continue;
    const name = control.textContent || control.id;
    if (box.width < 48 || box.height < 48) faults.push(`${name} is ${box.width} x ${box.height}`);
    if (box.left < 0 || box.top < 0 || box.right > innerWidth || box.bottom > innerHeight) {
      faults.push(`${name} is off the screen`);
    }
    if (box.left < picture.right && box.right > picture.left && box.top < picture.bottom &&
        box.bottom > picture.top) {
      faults.push(`${name} is over the picture`);
    }
  }
  return faults;
})()"""


def centre(browser, selector):
    box = browser.evaluate(f"""(() => {{
        const box = document.querySelector("{selector}").getBoundingClientRect();
        return [box.left + box.width / 2, box.top + box.height / 2];
    }})()""")
    return tuple(box)


def frames(trace):
    return [json.loads(line) for line in trace.splitlines() if '"event"' not in line]


class TouchGame:
    def __init__(self, browser):
        self.browser = browser
        self.sent = []  # the events the taps should hand the host
        self.waits = 0

    def at(self, waiting_for, waits=None):
        """Until the game waits for `waiting_for`, as the next wait or the `waits`th."""
        self.waits = self.waits + 1 if waits is None else waits
        self.browser.wait_for(f"window.kestrovane.status === 'waiting' && "
                              f"window.kestrovane.waitingFor === '{waiting_for}' && "
                              f"window.kestrovane.waits === {self.waits}")

    def tap(self, selector, key):
        self.browser.tap(*centre(self.browser, selector))
        self.sent += [[KEY_DOWN, key], [KEY_UP, key]]

    def tap_picture(self):
        self.tap("#screen", "Space")

    def hold(self, selectors_and_keys, until):
        """Fingers on each control at once until `until` holds in the page."""
        points = {}
        for finger, (selector, key) in enumerate(selectors_and_keys, 1):
            points[finger] = centre(self.browser, selector)
            self.browser.fingers_down(points)
            self.sent.append([KEY_DOWN, key])
        self.browser.wait_for(until)
        self.browser.fingers_up(points)
        self.sent += [[KEY_UP, key] for _, key in selectors_and_keys]

    def slide(self, start, end):
        """A finger on one control, then slid onto another, each until the
        last frame shows its key; (selector, key, flag) each."""
        for point, (selector, key, flag) in enumerate((start, end)):
            where = {1: centre(self.browser, selector)}
            (self.browser.fingers_moved if point else self.browser.fingers_down)(where)
            self.sent += [[KEY_UP, start[1]]] if point else []
            self.sent.append([KEY_DOWN, key])
            self.browser.wait_for(f"{LAST_FRAME}.{flag} === 1")
        self.browser.fingers_up(where)
        self.sent.append([KEY_UP, end[1]])

    def hold_in_play(self, selectors_and_keys, until):
        """Held until the last frame `f` shows `until`: a play key counts
        only when a frame reads it."""
        self.hold(selectors_and_keys, f"(() => {{ const f = {LAST_FRAME}; return {until}; }})()")


def play(page, width, height, shots, check):
    """The game played with taps only at `width` x `height`."""
    shape = f"{width}x{height}"
    with devtools.Browser(sound_needs_gesture=True) as browser:
        browser.emulate_phone(width, height)
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=COUNT_REQUESTS)
        browser.open(page + "?--trace&touch.jsonl&" + START)
        browser.evaluate(LOG_EVENTS)
        game = TouchGame(browser)

        game.at("a line", 0)
        check(browser.evaluate(LAYOUT_FAULTS) == [],
              f"{shape}: the name's field and button are a thumb's size, off the picture "
              f"{browser.evaluate(LAYOUT_FAULTS)}")
        browser.tap(*centre(browser, "#touch-name-field"))
        # The phone's keyboard types, takes a letter back, and is done.
        browser.call("Input.insertText", text="Zoëx")
        browser.key("Backspace", "Backspace", True, None, 8)
        browser.key("Backspace", "Backspace", False, None, 8)
        game.sent += [[TEXT, "Zoëx"], [KEY_DOWN, "Backspace"], [KEY_UP, "Backspace"]]
        if shots:
            time.sleep(0.5)  # the typed line is drawn at the next blink of the cursor
            browser.screenshot(os.path.join(shots, f"touch-{shape}-name.png"))
        game.tap("#touch-name button", "Enter")

        game.at("a key")  # the logo
        game.tap_picture()
        game.at("a key")  # instructions? yes
        game.tap("[data-key=KeyY]", "KeyY")
        game.at("a key")  # the story
        game.tap_picture()
        game.at("a key")  # the round's intro
        game.tap_picture()
        browser.wait_for(f"({TRACE}).includes('\"frame\":5,')")
        sound = browser.evaluate("kestrovanePage.sound.context && kestrovanePage.sound.context.state")
        check(sound == "running", f"{shape}: the taps let the page play sound ({sound})")
        check(browser.evaluate(LAYOUT_FAULTS) == [],
              f"{shape}: every control in play is a thumb's size, on the screen and off the "
              f"picture {browser.evaluate(LAYOUT_FAULTS)}")
        game.hold_in_play([("[data-key=ArrowRight]", "ArrowRight")], "f.keyRight === 1 && f.frame > 40")
        # A thumb slid from one arrow onto the other lets the first go.
        game.slide(("[data-key=ArrowLeft]", "ArrowLeft", "keyLeft"),
                   ("[data-key=ArrowRight]", "ArrowRight", "keyRight"))
        game.hold_in_play([("[data-key=ArrowLeft]", "ArrowLeft"), ("[data-key=Space]", "Space")],
                  "f.keyLeft === 1 && f.keyFire === 1 && f.frame > 80")
        if shots:
            browser.screenshot(os.path.join(shots, f"touch-{shape}-play.png"))
        game.hold([("[data-key=Tab]", "Tab")], "window.kestrovane.waitingFor === 'one key'")
        game.at("one key")
        game.tap_picture()
        game.hold([("[data-key=Escape]", "Escape")], "window.kestrovane.waitingFor === 'an answer'")
        game.at("an answer")
        check(browser.evaluate(LAYOUT_FAULTS) == [],
              f"{shape}: Yes and No at the question are a thumb's size, off the picture")
        game.tap("[data-key=KeyY]", "KeyY")
        # Through the ending pictures.
        while True:
            browser.wait_for("window.kestrovane.status === 'ended' || "
                             f"(window.kestrovane.status === 'waiting' && window.kestrovane.waits > {game.waits})")
            if browser.evaluate("window.kestrovane.status") == "ended":
                break
            game.waits = browser.evaluate("window.kestrovane.waits")
            game.tap_picture()
        status = browser.evaluate("window.kestrovane.exitCode")
        trace = browser.evaluate(TRACE)
        played = frames(trace)
        if shots:
            with open(os.path.join(shots, f"touch-{shape}.jsonl"), "w") as out:
                out.write(trace)
        check(status == 0, f"{shape}: the game played with taps ends with status 0 (got {status})")
        shown = {flag for flag in ("keyLeft", "keyRight", "keyFire", "keyPause", "keyEscape")
                 if any(f[flag] for f in played)}
        check(len(shown) == 5 and any(f["keyLeft"] and f["keyFire"] for f in played),
              f"{shape}: the trace shows {sorted(shown)}, Left and Fire held at once")
        gun = [(f["sprites"]["playerGun"]["x"], f) for f in played]
        right = sum(1 for (x0, _), (x1, f) in zip(gun, gun[1:]) if f["keyRight"] and x1 > x0)
        left = sum(1 for (x0, _), (x1, f) in zip(gun, gun[1:]) if f["keyLeft"] and x1 < x0)
        check(right > 0 and left > 0,
              f"{shape}: the gun moved both ways ({right} frames right, {left} left)")
        steps = [json.loads(line)["event"] for line in trace.splitlines() if '"event"' in line]
        check({"pauseGame", "desertPrompt", "endingSequence"} <= set(steps),
              f"{shape}: the pause, the desert question and the ending are in the trace")
        got = browser.evaluate("touchTest.events")
        check(got == game.sent, f"{shape}: the taps hand the page's host just the key events of "
              f"their keys ({len(got)} events)" + ("" if got == game.sent else f": {got}"))
        asked = browser.evaluate("touchTest")
        check(asked["wakeLocks"] >= 1 and asked["fullScreens"] == 1,
              f"{shape}: the screen is kept awake ({asked['wakeLocks']} wake lock requests) and "
              f"full screen asked once ({asked['fullScreens']})")
        # (Enter and Space would start another game.)
        browser.key("KeyA", "a", True, "a", 65)
        check(not browser.evaluate("document.documentElement.classList.contains('touch')"),
              f"{shape}: a key pressed hides the touch controls")

"""Headless Firefox driven over WebDriver BiDi, for the page's tests: the
methods of devtools.Browser, on Firefox's own remote agent (no driver).

Each browser gets a fresh profile, kept off the network, and its own port.
"""
import base64
import json
import os
import subprocess
import tempfile
import time

import websocket

from devtools import end_browser, first_on_path, free_port, wait_script

# Nothing but the pages under test: no updates, no telemetry, no captive
# portal or connectivity checks, no safe-browsing lists, no start pages.
PREFS = {
    "app.update.auto": False,
    "app.update.disabledForTesting": True,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.provider.mozilla.updateURL": "",
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "browser.newtabpage.enabled": False,
    "browser.aboutwelcome.enabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.enabled": False,
    "toolkit.telemetry.unified": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "network.dns.disablePrefetch": True,
    "network.prefetch-next": False,
    "network.http.speculative-parallel-limit": 0,
    "extensions.update.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "extensions.blocklist.enabled": False,
    "media.gmp-manager.updateEnabled": False,
    "services.settings.server": "data:,",
    "media.autoplay.default": 0,
}

# WebDriver's key values for the keys the tests press that are not text.
KEY_VALUES = {
    "Enter": "\ue007", "Escape": "\ue00c", "Tab": "\ue004", "Backspace": "\ue003",
    "ArrowLeft": "\ue012", "ArrowUp": "\ue013", "ArrowRight": "\ue014", "ArrowDown": "\ue015",
    "F7": "\ue037", "F8": "\ue038", "F9": "\ue039", "F11": "\ue03b",
}


def firefox_binary():
    return first_on_path(("firefox-esr", "firefox"), "firefox")


class Browser:
    """One headless Firefox with one tab."""

    name = "Firefox"

    def __init__(self, width=1024, height=768):
        self.port = free_port()
        self.profile = tempfile.mkdtemp(prefix="kestrovane-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as prefs:
            for name, value in PREFS.items():
                prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.process = subprocess.Popen(
            [firefox_binary(), "--headless", "--no-remote", "-profile", self.profile,
             f"--remote-debugging-port={self.port}", f"--width={width}", f"--height={height}"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.next_id = 0
        self.socket = self._connect()
        self.call("session.new", capabilities={})
        self.context = self.call("browsingContext.getTree")["contexts"][0]["context"]
        self.set_viewport(width, height)

    def _connect(self):
        deadline = time.monotonic() + 60
        while True:
            if self.process.poll() is not None:
                raise RuntimeError("firefox ended before it listened")
            try:
                # The remote agent turns away connections that say where they come from.
                return websocket.create_connection(f"ws://127.0.0.1:{self.port}/session",
                                                   timeout=600, suppress_origin=True)
            except (OSError, websocket.WebSocketException):
                if time.monotonic() > deadline:
                    raise RuntimeError("firefox did not listen on its debugging port")
                time.sleep(0.2)

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if message.get("type") == "error":
                    raise RuntimeError(f"{method}: {message['error']}: {message.get('message')}")
                return message.get("result", {})

    def evaluate(self, expression, await_promise=False):
        # The value comes back as JSON text, so that it reads as Chromium's does.
        script = f"(async () => JSON.stringify(await ({expression})))()" if await_promise else \
            f"JSON.stringify({expression})"
        result = self.call("script.evaluate", expression=script, awaitPromise=True,
                           target={"context": self.context}, resultOwnership="none")
        if result.get("type") == "exception":
            raise RuntimeError(f"{expression}: {result['exceptionDetails']['text']}")
        text = result["result"].get("value")
        return None if text is None else json.loads(text)

    def open(self, url, ready="window.kestrovane !== undefined", timeout=300):
        self.call("browsingContext.navigate", context=self.context, url=url, wait="complete")
        self.wait_for(f"document.readyState === 'complete' && {ready}", timeout)

    def wait_for(self, condition, timeout=300):
        """Until `condition` holds in the page."""
        if not self.evaluate(wait_script(condition, timeout), await_promise=True):
            raise RuntimeError(f"the page never reached: {condition}")

    def key(self, code, key, down=True, text=None, virtual=0):
        value = KEY_VALUES.get(key, key)
        self.call("input.performActions", context=self.context, actions=[{
            "type": "key", "id": "keyboard",
            "actions": [{"type": "keyDown" if down else "keyUp", "value": value}]}])

    def click(self, x, y):
        self.call("input.performActions", context=self.context, actions=[{
            "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "x": x, "y": y},
                        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])

    def set_viewport(self, width, height):
        self.call("browsingContext.setViewport", context=self.context,
                  viewport={"width": width, "height": height})

    def hide(self):
        """Another tab in front: the page is hidden."""
        self.other = self.call("browsingContext.create", type="tab")["context"]
        self.call("browsingContext.activate", context=self.other)
        self.wait_for("document.hidden")

    def show(self):
        self.call("browsingContext.activate", context=self.context)
        self.call("browsingContext.close", context=self.other)
        self.wait_for("!document.hidden")

    def screenshot(self, path):
        data = self.call("browsingContext.captureScreenshot", context=self.context)["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def close(self):
        try:
            try:
                self.call("browser.close")
            except (RuntimeError, OSError, websocket.WebSocketException):
                pass
            self.socket.close()
        finally:
            end_browser(self.process, self.profile, self.port)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

"""Headless Chromium driven over the DevTools protocol, for the page's tests.

Each browser gets a fresh profile and its own debugging port; it is ended by
its process id, and the port is checked free before the next one starts.
bidi.py drives Firefox with the same methods; the pieces that do not depend
on the protocol are here, for both.
"""
import base64
import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import urllib.request

import websocket


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def port_in_use(port):
    with socket.socket() as probe:
        return probe.connect_ex(("127.0.0.1", port)) == 0


def wait_script(condition, timeout):
    """A promise of whether `condition` came to hold in the page, asked again every 20 ms."""
    return f"""new Promise((resolve, reject) => {{
        const end = performance.now() + {timeout * 1000};
        const look = () => {{
            let holds = false;
            try {{ holds = ({condition}); }} catch (e) {{}}
            if (holds) resolve(true);
            else if (performance.now() > end) resolve(false);
            else setTimeout(look, 20);
        }};
        look();
    }})"""


def end_browser(process, profile, port):
    """The browser ended by its process id, its profile gone and its port free again."""
    os.kill(process.pid, signal.SIGKILL)
    process.wait()
    shutil.rmtree(profile, ignore_errors=True)
    deadline = time.monotonic() + 30
    while port_in_use(port):
        if time.monotonic() > deadline:
            raise RuntimeError(f"debugging port {port} still in use")
        time.sleep(0.1)


# Chromium's sandbox will not start as root; anyone else keeps it.
SANDBOX_FLAGS = ["--no-sandbox"] if hasattr(os, "geteuid") and os.geteuid() == 0 else []


def first_on_path(names, what):
    for name in names:
        path = shutil.which(name)
        if path:
            return path
    raise RuntimeError(f"no {what} to test the page in")


def chromium_binary():
    return first_on_path(("chromium", "chromium-browser", "google-chrome"), "chromium")


class Browser:
    """One headless Chromium with one page."""

    name = "Chromium"

    def __init__(self, width=1024, height=768, sound_needs_gesture=False):
        self.port = free_port()
        self.profile = tempfile.mkdtemp(prefix="kestrovane-profile-")
        self.process = subprocess.Popen(
            # WebGL on SwiftShader, in the GPU process as with a real GPU.
            [chromium_binary(), "--headless=new", *SANDBOX_FLAGS, "--no-first-run",
             "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--disable-quic",
             "--no-default-browser-check", "--mute-audio",
             *([] if sound_needs_gesture else ["--autoplay-policy=no-user-gesture-required"]),
             f"--window-size={width},{height}",
             f"--remote-debugging-port={self.port}", f"--user-data-dir={self.profile}",
             *os.environ.get("KESTROVANE_CHROMIUM_FLAGS", "").split(), "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.tabs = []
        self.target, socket_url = self._page_socket_url()
        self._connect(socket_url)

    def _connect(self, socket_url):
        self.socket = websocket.create_connection(socket_url, timeout=600)
        self.next_id = 0
        self.events = []
        self.call("Page.enable")
        self.call("Runtime.enable")

    def _page_socket_url(self, target=None):
        # The browser says where a page listens once its port is up.
        deadline = time.monotonic() + 60
        while True:
            if self.process.poll() is not None:
                raise RuntimeError("chromium ended before it listened")
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list") as reply:
                    pages = [t for t in json.load(reply) if t["type"] == "page" and
                             target in (None, t["id"])]
                if pages:
                    return pages[0]["id"], pages[0]["webSocketDebuggerUrl"]
            except OSError:
                pass
            if time.monotonic() > deadline:
                raise RuntimeError("chromium did not listen on its debugging port")
            time.sleep(0.1)

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def open(self, url, ready="window.kestrovane !== undefined", timeout=300):
        self.call("Page.navigate", url=url)
        self.wait_for(f"document.readyState === 'complete' && {ready}", timeout)

    def wait_for(self, condition, timeout=300):
        """Until `condition` holds in the page."""
        if not self.evaluate(wait_script(condition, timeout), await_promise=True):
            raise RuntimeError(f"the page never reached: {condition}")

    def key(self, code, key, down=True, text=None, virtual=0):
        params = {"type": "keyDown" if down else "keyUp", "code": code, "key": key,
                  "windowsVirtualKeyCode": virtual}
        if down and text:
            params["text"] = text
        self.call("Input.dispatchKeyEvent", **params)

    def emulate_phone(self, width, height):
        """A phone of `width` x `height` CSS pixels with a touch screen and no mouse."""
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=2, mobile=True)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def fingers_down(self, points):
        """Fingers put down at {id: (x, y)}, with those already down."""
        self.call("Input.dispatchTouchEvent", type="touchStart",
                  touchPoints=[{"id": id, "x": x, "y": y} for id, (x, y) in points.items()])

    def fingers_moved(self, points):
        """The fingers {id: (x, y)}, down already, moved there."""
        self.call("Input.dispatchTouchEvent", type="touchMove",
                  touchPoints=[{"id": id, "x": x, "y": y} for id, (x, y) in points.items()])

    def fingers_up(self, points):
        """The fingers {id: (x, y)} lifted; the others stay down."""
        self.call("Input.dispatchTouchEvent", type="touchEnd",
                  touchPoints=[{"id": id, "x": x, "y": y} for id, (x, y) in points.items()])

    def tap(self, x, y):
        self.fingers_down({1: (x, y)})
        self.fingers_up({1: (x, y)})

    def hide(self):
        """Another tab in front: the page is hidden."""
        self.other = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.wait_for("document.hidden")

    def show(self):
        self.call("Target.activateTarget", targetId=self.target)
        self.call("Target.closeTarget", targetId=self.other)
        self.wait_for("!document.hidden")

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def set_viewport(self, width, height):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=1, mobile=False)

    def new_tab(self):
        """Another tab of the same profile, in front of the others, with the
        same methods over a socket of its own."""
        tab = Tab()
        tab.target, socket_url = self._page_socket_url(
            self.call("Target.createTarget", url="about:blank")["targetId"])
        tab._connect(socket_url)
        self.tabs.append(tab)
        return tab

    def bring_to_front(self, page):
        self.call("Target.activateTarget", targetId=page.target)
        page.wait_for("!document.hidden")

    def close(self):
        try:
            for tab in self.tabs:
                tab.socket.close()
            self.socket.close()
        finally:
            end_browser(self.process, self.profile, self.port)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Tab(Browser):
    """A page of a browser that `Browser.new_tab` opened."""

    def __init__(self):
        pass

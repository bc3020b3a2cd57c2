# Sourced by play.sh and test.sh: makes sure the Debian packages the build
# needs are installed. As root it installs what is missing; otherwise it
# prints the apt-get line to run and stops.
require_packages() {
    missing=""
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $package"
        fi
    done
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" = 0 ]; then
        echo "Installing:$missing"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
    else
        echo "Kestrovane needs these packages first. Run this as root:"
        echo "  apt-get update && apt-get install -y$missing"
        exit 1
    fi
}

BUILD_PACKAGES="cmake g++ make pkg-config libsdl2-dev libx11-dev libxtst-dev libxdamage-dev zlib1g-dev libgtest-dev libbenchmark-dev libpng-dev"
# What the tests need beside the build: a virtual X server, synthetic keys
# and keyboard layouts.
TEST_PACKAGES="xvfb xauth xdotool x11-xkb-utils"
# The web build: Debian's emscripten (its optimiser needs acorn) and node.
WEB_PACKAGES="emscripten node-acorn nodejs python3"
# The browser test: headless Chromium over the DevTools protocol and headless
# Firefox over WebDriver BiDi, both from the WebSocket client.
BROWSER_TEST_PACKAGES="chromium firefox-esr python3-websocket"

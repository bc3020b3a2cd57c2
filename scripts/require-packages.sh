# Sourced by play.sh and test.sh: makes sure what the build needs is there,
# named by its Debian packages. What a package gives is looked for first (a
# command on the PATH, a library pkg-config knows), so that any system that
# has it all builds; Debian's package manager is asked only about what is
# not found. As root on Debian it installs what is missing; otherwise it
# prints what to install and stops.

# What the package gives that can be looked for, as "command NAME",
# "library NAME" or "python MODULE"; nothing for a package that only Debian's
# package manager can tell.
package_gives() {
    case "$1" in
    cmake | make | g++ | pkg-config | lintian | xauth | xdotool | python3 | chromium)
        echo "command $1"
        ;;
    clang) echo "command clang++" ;;
    dpkg-dev) echo "command dpkg-shlibdeps" ;;
    desktop-file-utils) echo "command desktop-file-validate" ;;
    appstream) echo "command appstreamcli" ;;
    xvfb) echo "command Xvfb" ;;
    x11-xkb-utils) echo "command setxkbmap" ;;
    emscripten) echo "command emcc" ;;
    nodejs) echo "command node" ;;
    libsdl2-dev) echo "library sdl2" ;;
    libx11-dev) echo "library x11" ;;
    libxtst-dev) echo "library xtst" ;;
    libxdamage-dev) echo "library xdamage" ;;
    zlib1g-dev) echo "library zlib" ;;
    libgtest-dev) echo "library gtest" ;;
    libgmock-dev) echo "library gmock" ;;
    libbenchmark-dev) echo "library benchmark" ;;
    libpng-dev) echo "library libpng" ;;
    python3-websocket) echo "python websocket" ;;
    esac
}

package_found() {
    gives="$(package_gives "$1")"
    case "$gives" in
    "command "*) command -v "${gives#command }" >/dev/null 2>&1 && return 0 ;;
    "library "*) pkg-config --exists "${gives#library }" 2>/dev/null && return 0 ;;
    "python "*) python3 -c "import ${gives#python }" 2>/dev/null && return 0 ;;
    esac
    command -v dpkg-query >/dev/null 2>&1 &&
        dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

require_packages() {
    missing=""
    for package in "$@"; do
        package_found "$package" || missing="$missing $package"
    done
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
        echo "Installing:$missing"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
    elif command -v apt-get >/dev/null 2>&1; then
        echo "Kestrovane needs these packages first. Run this as root:"
        echo "  apt-get update && apt-get install -y$missing"
        exit 1
    else
        echo "Kestrovane needs these first (Debian's names for them):$missing"
        exit 1
    fi
}

BUILD_PACKAGES="cmake g++ make pkg-config libsdl2-dev libx11-dev libxtst-dev libxdamage-dev zlib1g-dev libgtest-dev libbenchmark-dev libpng-dev"
# What the tests need beside the build: a virtual X server, synthetic keys,
# keyboard layouts and a window manager that frames its windows.
TEST_PACKAGES="xvfb xauth xdotool x11-xkb-utils openbox"
# The web build: Debian's emscripten (its optimiser needs acorn) and node.
WEB_PACKAGES="emscripten node-acorn nodejs python3"
# The browser test: headless Chromium over the DevTools protocol and headless
# Firefox over WebDriver BiDi, both from the WebSocket client.
BROWSER_TEST_PACKAGES="chromium firefox-esr python3-websocket"

# Shared set-up for scripts/test.sh and scripts/run.sh (sourced, not run).
# Installs missing Debian packages when run as root, then configures and builds.

PIMBREL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PIMBREL_BUILD="${PIMBREL_BUILD:-$PIMBREL_ROOT/build}"

# Packages the build, the tests and the bundled tools need.
PIMBREL_PACKAGES=(g++ cmake ninja-build pkg-config libgtest-dev libwxgtk3.2-dev zlib1g-dev libjpeg-dev libexpat1-dev
                  xvfb xauth fonts-dejavu-core zip unzip tango-icon-theme
                  epubcheck default-jre-headless espeak-ng espeak-ng-espeak lame xdg-utils
                  libjpeg-turbo-progs libimage-exiftool-perl pandoc openbox x11-utils)

pimbrel_install_packages() {
    local missing=() p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages: ${missing[*]} (run as root, or install them with apt-get)" >&2
        return 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get -o DPkg::Lock::Timeout=600 update -q || return 1
    apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}" || return 1
}

pimbrel_build() {
    # Configure every time: new folders are picked up by their presence.
    cmake -S "$PIMBREL_ROOT" -B "$PIMBREL_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || return 1
    cmake --build "$PIMBREL_BUILD" --parallel "$(nproc)" "$@"
}

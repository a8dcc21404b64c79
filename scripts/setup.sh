# Shared set-up for the scripts in this folder (sourced, not run).
# Installs missing Debian packages when run as root, configures and builds,
# and reports on a test run.

PIMBREL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PIMBREL_BUILD="${PIMBREL_BUILD:-$PIMBREL_ROOT/build}"

# Packages the build, the program and its bundled tools need (scripts/run.sh);
# file lets xdg-open tell a page's type outside a desktop environment, and
# the program calls GTK itself where the toolkit offers no call.
PIMBREL_PACKAGES=(g++ cmake ninja-build pkg-config libgtest-dev libwxgtk3.2-dev libgtk-3-dev zlib1g-dev
                  libjpeg-dev libexpat1-dev libxtst-dev xvfb xauth fonts-dejavu-core zip unzip tango-icon-theme
                  epubcheck default-jre-headless espeak-ng espeak-ng-espeak lame xdg-utils file)
# What only the tests use besides: independent JPEG and EXIF readers, a window
# manager and its property reader, the e-book tools whose books the import
# reads (calibre is large: the program itself runs without it), and HTML's
# entity sets as its DTDs declare them.
PIMBREL_TEST_PACKAGES=(libjpeg-turbo-progs libimage-exiftool-perl calibre pandoc openbox x11-utils sgml-data)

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

# Runs ctest with the arguments under one X server (console tests clear
# DISPLAY themselves; the whole-in-one-process passes start their own, with
# a window manager) and with a temporary folder (TMPDIR) of its own, then
# names every test that skipped with its reason and whatever the tests left
# in that folder, and closes with one line of counts.  Returns ctest's
# status, or 1 when ctest passed but something was left behind.
# The server runs with -noreset: otherwise it resets each time its last
# client leaves, which is whenever a GUI test ends (they run one at a time),
# and drops a client that connects meanwhile, so that the next test could
# not open the display.
pimbrel_run_tests() {
    local build="$1" status=0
    shift
    local output="$build/Testing/ctest-output.txt"
    mkdir -p "$build/Testing"
    local tmp
    tmp="$(mktemp -d "${TMPDIR:-/tmp}/pimbrel-tests.XXXXXX")" || return 1
    if TMPDIR="$tmp" xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir "$build" "$@" 2>&1 \
        | tee "$output"; then
        status=0
    else
        status=$?
    fi
    pimbrel_report_skips "$build/Testing/Temporary/LastTest.log"
    if ! pimbrel_report_leftovers "$tmp" && [ "$status" -eq 0 ]; then
        status=1
    fi
    # ctest counts a skipped test among the passed ones.
    local summary total failed skipped
    summary="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$output" | tail -1 || true)"
    if [ -n "$summary" ]; then
        total="$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")"
        failed="$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$summary")"
        skipped="$(grep -cE '^[[:space:]]+[0-9]+ - .* \(Skipped\)$' "$output" || true)"
        echo "ctest: $((total - failed - skipped)) passed, $failed failed, $skipped skipped"
    fi
    return "$status"
}

# Names everything in the folder (the tests' temporary folder) and removes
# the folder; false when anything was there.
pimbrel_report_leftovers() {
    local folder="$1" left
    left="$(cd "$folder" && find . -mindepth 1 | sed 's|^\./|  |' | LC_ALL=C sort)"
    chmod -R u+rwX -- "$folder" 2>/dev/null
    rm -rf -- "$folder"
    [ -z "$left" ] && return 0
    echo "Left in the temporary folder by the tests:"
    echo "$left"
    return 1
}

# Names each test of the CTest log that skipped, with the reason its
# GTEST_SKIP gave.
pimbrel_report_skips() {
    [ -f "$1" ] || return 0
    awk '
        /^[0-9]+\/[0-9]+ Testing: / { name = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", name); reason = ""; grab = 0; next }
        /: Skipped$/ { grab = 1; next }
        /^\[  SKIPPED \]/ { grab = 0; next }
        grab { reason = reason (reason == "" ? "" : " ") $0; next }
        /^Skip regular expression found in output/ { skips[++n] = name ": " (reason == "" ? "(no reason given)" : reason) }
        END {
            if (n == 0) exit
            print "Skipped tests:"
            for (i = 1; i <= n; i++) print "  " skips[i]
        }' "$1"
}

#!/usr/bin/env bash
# Grivelle's two entry points on Debian 12:
#   scripts/dev.sh app    install what is missing, build (Release) and start the app
#   scripts/dev.sh test   install what is missing, build and run every test
# Both are idempotent: nothing is installed or rebuilt that is already there and current.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

jobs="${GRIVELLE_JOBS:-$(nproc)}"
# Checkouts in different folders share compiler-cache hits.
export CCACHE_BASEDIR="$here"

packages=(
    juce-modules-source cmake ninja-build g++ pkg-config ccache
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxcomposite-dev
    libfreetype-dev libfontconfig1-dev libasound2-dev
    libflac-dev libvorbis-dev libogg-dev
    libgtest-dev libbenchmark-dev
    xvfb xauth fonts-dejavu-core
)

install_packages() {
    local missing=()
    for p in "${packages[@]}"; do
        if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure DIR BUILD_TYPE [extra cmake args...]
configure() {
    local dir="$1" type="$2"
    shift 2
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
    fi
}

build_release() {
    configure build Release
    cmake --build build -j "$jobs"
}

run_ctest() {
    local dir="$1"
    shift
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600 "$@"
}

has_window_tests() {
    [ -x "$1/tests/GrivelleWindowTests" ]
}

run_suite() {
    local dir="$1"
    run_ctest "$dir" -L headless
    if has_window_tests "$dir"; then
        # Tests that need real windows get their own X server.
        xvfb-run -a -s "-screen 0 1920x1200x24" ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600 -L window
    fi
}

cmd_app() {
    install_packages
    build_release
    exec "$here/build/Grivelle_artefacts/Release/Standalone/Grivelle"
}

cmd_test() {
    install_packages

    echo "== Release build and tests"
    build_release
    run_suite build

    echo "== AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
    local san="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
    configure build-asan Debug \
        -DGRIVELLE_BUILD_BENCH=OFF \
        -DCMAKE_C_FLAGS="$san" -DCMAKE_CXX_FLAGS="$san -O1" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
    cmake --build build-asan -j "$jobs" --target GrivelleTests $(has_window_tests build && echo GrivelleWindowTests)
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        run_suite build-asan

    echo "== All tests passed"
}

case "${1:-}" in
    app) cmd_app ;;
    test) cmd_test ;;
    *) echo "usage: $0 app|test" >&2; exit 2 ;;
esac

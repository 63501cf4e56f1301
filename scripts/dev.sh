#!/usr/bin/env bash
# Grivelle's two entry points on Debian 12:
#   scripts/dev.sh app    install what is missing, build (Release) and start the app
#   scripts/dev.sh test   install what is missing, build and run every test (GRIVELLE_CHECKS
#                         picks some of its checks: release, asan, tsan, rtsan)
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
    libflac-dev libvorbis-dev libogg-dev libc6-dev
    libgtest-dev libbenchmark-dev
    xvfb xauth fonts-dejavu-core
)

# Only the test command needs these: the real-time sanitizer arrived in clang 20.
test_packages=(clang-22 libclang-rt-22-dev)

# install_packages [extra packages...]
install_packages() {
    local missing=()
    for p in "${packages[@]}" "$@"; do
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
        xvfb-run -a -s "-screen 0 1920x1200x24" ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600 \
            -L window
    fi
}

cmd_app() {
    install_packages
    build_release
    exec "$here/build/Grivelle_artefacts/Release/Standalone/Grivelle"
}

check_release() {
    echo "== Release build and tests"
    build_release
    run_suite build
}

check_asan() {
    echo "== AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
    local san="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
    configure build-asan Debug \
        -DGRIVELLE_BUILD_BENCH=OFF \
        -DCMAKE_C_FLAGS="$san" -DCMAKE_CXX_FLAGS="$san -O1" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
    # Decided by the sources, so that this check also builds the window tests when run alone.
    cmake --build build-asan -j "$jobs" --target GrivelleTests \
        $(find tests -name '*WindowTests.cpp' | grep -q . && echo GrivelleWindowTests)
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        run_suite build-asan
}

check_tsan() {
    echo "== ThreadSanitizer build and the threading tests"
    # The audio thread and the message thread share the processor; these tests drive both at once.
    local tsan="-fsanitize=thread -fno-omit-frame-pointer"
    configure build-tsan Debug \
        -DGRIVELLE_BUILD_BENCH=OFF \
        -DCMAKE_C_FLAGS="$tsan" -DCMAKE_CXX_FLAGS="$tsan -O1" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"
    cmake --build build-tsan -j "$jobs" --target GrivelleTests
    TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" \
        run_ctest build-tsan -L headless -R '^ThreadSafety\.'
}

check_rtsan() {
    echo "== RealtimeSanitizer build (clang) and the headless tests"
    # processBlock is marked nonblocking: any allocation, lock or blocking call inside it aborts.
    # JUCE 7.0.5 compiles under this clang only with delayed template parsing.
    local rtsan="-fsanitize=realtime"
    configure build-rtsan RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang-22 -DCMAKE_CXX_COMPILER=clang++-22 \
        -DGRIVELLE_BUILD_BENCH=OFF \
        -DCMAKE_C_FLAGS="$rtsan" -DCMAKE_CXX_FLAGS="$rtsan -fdelayed-template-parsing" \
        -DCMAKE_EXE_LINKER_FLAGS="$rtsan"
    cmake --build build-rtsan -j "$jobs" --target GrivelleTests
    RTSAN_OPTIONS="halt_on_error=1:external_symbolizer_path=/usr/bin/addr2line" \
        run_ctest build-rtsan -L headless
}

cmd_test() {
    install_packages "${test_packages[@]}"

    # GRIVELLE_CHECKS picks some of the checks, e.g. GRIVELLE_CHECKS=tsan; all of them by default.
    local check start
    for check in ${GRIVELLE_CHECKS:-release asan tsan rtsan}; do
        case "$check" in
            release | asan | tsan | rtsan) ;;
            *) echo "unknown check '$check' (release, asan, tsan, rtsan)" >&2; exit 2 ;;
        esac
        start=$SECONDS
        "check_$check"
        echo "== $check: $((SECONDS - start)) s"
    done

    echo "== All tests passed"
}

case "${1:-}" in
    app) cmd_app ;;
    test) cmd_test ;;
    *) echo "usage: $0 app|test" >&2; exit 2 ;;
esac

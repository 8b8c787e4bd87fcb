#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), configures
# and builds, then optionally runs the tests or starts the program.
#
#   ./setup.sh            install, configure, build
#   ./setup.sh test       ... and run every test with CTest
#   ./setup.sh asan-test  the same with AddressSanitizer/UBSan, in build-asan/
#   ./setup.sh run        ... and start the program on the bundled sample data
set -euo pipefail
cd "$(dirname "$0")"
action=${1:-build}

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev qt6-translations-l10n
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libminizip-dev libcurl4-openssl-dev
  zip unzip python3 poppler-utils python3-aiosmtpd python3-numpy python3-pandas
  xvfb xauth x11-apps imagemagick locales
  xdg-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=(); [ "$(id -u)" = 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The suite also runs under a Dutch and a German desktop's locale (decimal comma).
test_locales=(nl_NL de_DE)
if [ "$action" = test ] || [ "$action" = asan-test ]; then
  for l in "${test_locales[@]}"; do
    locale -a 2>/dev/null | grep -qix "$l.utf-\?8" && continue
    echo "Generating locale $l.UTF-8"
    sudo_cmd=(); [ "$(id -u)" = 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" localedef -i "$l" -f UTF-8 "$l.UTF-8"
  done
fi

jobs=$(nproc)
build_dir=build
cmake_args=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "$action" = asan-test ]; then
  build_dir=build-asan
  cmake_args+=(-DQUORIN_SANITIZE=ON -DQUORIN_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
fi

cmake -S . -B "$build_dir" "${cmake_args[@]}" >/dev/null
cmake --build "$build_dir" -j "$jobs"

case "$action" in
  build) ;;
  test|asan-test)
    export QT_QPA_PLATFORM=offscreen
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
    LANG=C.UTF-8 LC_ALL=C.UTF-8 ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
    # Each test binary also passes run whole, as `build/bin/x_test` runs it (no
    # test may lean on running alone), under each locale a user may have.
    for l in C "${test_locales[@]}"; do
      log=whole; [ "$l" = C ] || log=whole.$l
      echo "Running every test binary whole under $l.UTF-8"
      find "$build_dir/bin" -maxdepth 1 -name '*_test' -type f -executable -print0 |
        LANG=$l.UTF-8 LC_ALL=$l.UTF-8 xargs -0 -P "$jobs" -I{} sh -c \
          '"$1" --gtest_brief=1 >"$1.$2.log" 2>&1 ||
             { echo "FAILED run whole under $3.UTF-8: $1 (output in $1.$2.log)"; exit 1; }' _ {} "$log" "$l"
    done ;;
  run)
    exec "$build_dir/bin/quorin" "/DATA=$PWD/samples" /QRD=sample.qrd /STOCK=ALDERHAVEN /PFD=sample.pfd ;;
  *) echo "unknown action: $action" >&2; exit 2 ;;
esac

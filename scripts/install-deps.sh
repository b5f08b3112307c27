#!/usr/bin/env bash
# Installs what voduz needs on Debian 12, and nothing when all of it is there.
#   install-deps.sh          what building and playing the game needs
#   install-deps.sh --tests  that, and what the tests need besides
#   --print                  only lists the packages that would be wanted
set -euo pipefail

# Building and running: compiler and build tools, Qt, the synthesiser and
# audio libraries, the Japanese font and the General MIDI soundfont; the
# face finder's libraries and Haar cascades (and the library that fills a
# photo face's holes), and the photo formats' plugins.
packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
  libfluidsynth-dev libsdl2-dev
  fonts-ipafont-gothic timgm6mb-soundfont
  libopencv-core-dev libopencv-imgproc-dev libopencv-objdetect-dev libopencv-photo-dev
  opencv-data qt6-image-formats-plugins
  # The replay's animated keepsake is written as a GIF (giflib).
  libgif-dev
  # Translations: lupdate/lrelease and Qt's CMake support for them at build
  # time, and Qt's own translations (its dialogs in Japanese) at run time.
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
)
# Testing: a virtual X server with pointer events and screenshots for the
# end-to-end tests, clang's fuzzer for the catalogue reader, the validators
# of the desktop entry and the AppStream metadata, and a screen reader's
# view of the game (a D-Bus session, the accessibility bus, Python's AT-SPI
# client); the public-domain portrait that the face finder is tested on
# comes with the scientific image library.
test_packages=(
  xvfb xauth xdotool imagemagick
  clang libclang-rt-14-dev
  desktop-file-utils appstream
  dbus-daemon at-spi2-core python3-pyatspi
  python3-skimage
)

print=false
for arg in "$@"; do
  case "$arg" in
    --tests) packages+=("${test_packages[@]}") ;;
    --print) print=true ;;
    *) echo "install-deps.sh: unknown option $arg (use --tests, --print)" >&2; exit 2 ;;
  esac
done

if $print; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null; then
      sudo=(sudo)
    else
      echo "install-deps.sh: these packages are missing and installing them needs root: ${missing[*]}" >&2
      exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update
  "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

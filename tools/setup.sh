#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the packages that building, running and testing Harrowlane desk need, on Debian 12 or 13.
# Idempotent: it asks apt only for what is missing, and does nothing when all is present.
#
#   tools/setup.sh              everything, in one go
#   tools/setup.sh build        only what building and running the desk need
#   tools/setup.sh build-first  everything, what building needs first: prints "build" on its
#                               standard output as soon as the desk can be built, then installs
#                               what only the tests need (the test command builds meanwhile)
set -euo pipefail
# The standard output carries that word alone; everything else goes to the standard error.
exec 3>&1 1>&2
mode=${1:-all}
case "$mode" in
  all | build | build-first) ;;
  *) echo "usage: $0 [build | build-first]" >&2; exit 2 ;;
esac

# Building the desk with its tests and the benchmark, running it, and linting its QML (qmllint
# reads the imported modules' types, so the run-time modules are needed to build too).
build_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-private-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-svg-dev
  libgl-dev libx11-dev libxcb1-dev libxcb-dri2-0-dev libxcb-dri3-dev libwayland-dev wayland-protocols libxfixes-dev
  qt6-qpa-plugins libqt6svg6 fontconfig
  qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtqml-models
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-window qml6-module-qtquick-shapes
)
# Only the tests: X servers and the tools that drive and read them (xprop is in x11-utils, xrandr
# in x11-xserver-utils), Xorg with the dummy driver and with the remote desktop's driver, a window
# manager; the Debian package built, checked and unpacked; the desk native on Wayland, in a
# compositor with a seat and in one without; the desk read on a real accessibility bus, by Orca too.
test_packages=(
  xvfb xdotool x11-utils x11-xserver-utils openbox
  xserver-xorg-core xserver-xorg-video-dummy xorgxrdp
  dpkg-dev lintian desktop-file-utils appstream
  weston qt6-wayland
  dbus at-spi2-core python3-pyatspi python3-gi orca
  python3-pil gir1.2-gtk-4.0  # the pictures' reference resize; GTK 4 beside Orca, as on a GNOME desktop
  xclip  # the benchmark's paste soak: another program holding the X clipboard
)

missing_from() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
  done
}
mapfile -t missing_build < <(missing_from "${build_packages[@]}")
# The test command links with gold (CMakePresets.json), which binutils brings on Debian 12 and a
# package of its own on Debian 13; it is needed before the tests are built.
[ "$mode" = build ] || command -v ld.gold >/dev/null || missing_build+=(binutils-gold)
missing_test=()
[ "$mode" = build ] || mapfile -t missing_test < <(missing_from "${test_packages[@]}")

if [ ${#missing_build[@]} -eq 0 ] && [ ${#missing_test[@]} -eq 0 ]; then
  [ "$mode" != build-first ] || echo build >&3
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || {
    echo "setup: need root or sudo to install: ${missing_build[*]} ${missing_test[*]}"
    exit 1
  }
  sudo=(sudo)
fi

apt=(apt-get -qq)
install=(install -y --no-install-recommends)
# On a throw-away machine (continuous integration, as root, nobody at the terminal): no pseudo
# terminal per package, no flush to disk after every file, neither the packages' documents and
# translations nor their descriptions in other languages, and no index of manual pages, none of
# which anything there reads. A developer's own machine keeps apt's and dpkg's usual care.
if [ "$(id -u)" -eq 0 ] && [ "${CI:-}" = true ] && [ ! -t 0 ]; then
  apt+=(-o Acquire::Languages=none -o Dpkg::Use-Pty=0 -o DPkg::Options::=--force-unsafe-io
        -o 'DPkg::Options::=--path-exclude=/usr/share/doc/*' -o 'DPkg::Options::=--path-exclude=/usr/share/locale/*')
  echo 'man-db man-db/auto-update boolean false' | debconf-set-selections
fi

# Installs the packages given, quietly; the Debian front end asks nothing.
install_packages() {
  echo "setup: installing $*"
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" "${apt[@]}" "${install[@]}" "$@" >/dev/null
}

# One refresh of the package lists, whatever is installed after it.
"${sudo[@]}" "${apt[@]}" update
if [ "$mode" = build-first ]; then
  [ ${#missing_build[@]} -eq 0 ] || install_packages "${missing_build[@]}"
  echo build >&3
  exec 3>&-
  [ ${#missing_test[@]} -eq 0 ] || install_packages "${missing_test[@]}"
else
  install_packages "${missing_build[@]}" "${missing_test[@]}"
fi

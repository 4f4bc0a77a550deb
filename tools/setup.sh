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
#   tools/setup.sh ci           everything, and what tools/fresh-debian.sh makes a new machine with
#   tools/setup.sh fresh-debian only what tools/fresh-debian.sh makes a new machine with
#   tools/setup.sh list         installs nothing: prints everything, one a line, for a new
#                               machine to be made with it all in one go
#
# Every call to apt and dpkg waits for another's to end (another install, the machine's own
# updates) instead of failing.
set -euo pipefail
# The standard output carries that word alone; everything else goes to the standard error.
exec 3>&1 1>&2
mode=${1:-all}
case "$mode" in
  all | build | build-first | ci | fresh-debian | list) ;;
  *) echo "usage: $0 [build | build-first | ci | fresh-debian | list]" >&2; exit 2 ;;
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
  adwaita-icon-theme  # a cursor theme, as every desktop has: the pointer test reads the cursors by name
)
# A new machine of another release, made and entered: mmdebstrap makes it, git names the files
# copied into it, ip gives its run a network of its own.
fresh_debian_packages=(mmdebstrap git iproute2)

if [ "$mode" = list ]; then
  # The test command links with gold (CMakePresets.json), a package of its own where binutils no
  # longer brings it; the pattern installs nothing where there is no such package.
  printf '%s\n' "${build_packages[@]}" '?exact-name(binutils-gold)' "${test_packages[@]}" >&3
  exit 0
fi

missing_from() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
  done
}
missing_build=() missing_test=()
[ "$mode" = fresh-debian ] || mapfile -t missing_build < <(missing_from "${build_packages[@]}")
# The test command links with gold (CMakePresets.json), which binutils brings on Debian 12 and a
# package of its own on Debian 13; it is needed before the tests are built.
case "$mode" in build | fresh-debian) ;; *) command -v ld.gold >/dev/null || missing_build+=(binutils-gold) ;; esac
case "$mode" in all | build-first | ci) mapfile -t missing_test < <(missing_from "${test_packages[@]}") ;; esac
case "$mode" in ci | fresh-debian) mapfile -t -O "${#missing_test[@]}" missing_test < <(missing_from "${fresh_debian_packages[@]}") ;; esac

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

# dpkg's lock is waited for by apt itself; the package lists' lock, which only a refresh of the
# lists takes, is not, so the refresh tries again while another holds it.
wait_for_lock=900
apt=(apt-get -qq -o "DPkg::Lock::Timeout=$wait_for_lock")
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

# One refresh of the package lists, whatever is installed after it (a new machine has none).
refresh_lists() {
  local out waited=0
  until out=$("${sudo[@]}" "${apt[@]}" update 2>&1); do
    if ! grep -q 'Could not get lock' <<<"$out" || [ "$waited" -ge "$wait_for_lock" ]; then
      echo "$out"
      return 1
    fi
    [ "$waited" -gt 0 ] || echo "setup: waiting for another refresh of the package lists to end"
    sleep 5
    waited=$((waited + 5))
  done
  [ -z "$out" ] || echo "$out"
}
refresh_lists
if [ "$mode" = build-first ]; then
  [ ${#missing_build[@]} -eq 0 ] || install_packages "${missing_build[@]}"
  echo build >&3
  exec 3>&-
  [ ${#missing_test[@]} -eq 0 ] || install_packages "${missing_test[@]}"
else
  install_packages "${missing_build[@]}" "${missing_test[@]}"
fi

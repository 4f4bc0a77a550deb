#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the desk's Debian package, checks it against Debian's standards with lintian (any error
# or warning fails), unpacks it into a scratch root and checks it as an installer would: the files
# in their places, the desktop entry and the metainfo valid and consistent, a dependency for every
# library the executable links and every QML module the views import, and the installed
# executable starting from there.
set -euo pipefail
build=$1
source=$2
source "$(dirname "${BASH_SOURCE[0]}")/support/checks.sh"
needs cpack dpkg-deb dpkg-query desktop-file-validate appstreamcli objdump lintian

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/out/*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = harrowlane-desk ] || fail "package name: $(dpkg-deb -f "$deb" Package)"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Native Wayland windows come with Qt's Wayland plugin, which the package recommends.
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "recommends: $(dpkg-deb -f "$deb" Recommends)"

# Debian's own checks; info and pedantic tags are shown but do not fail.
lintian --pedantic --display-info --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 && status=0 || status=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings (status $status)"

# Unpacked as dpkg would install it.
root=$work/root
dpkg-deb -x "$deb" "$root"
id=com.harrowlane.desk
for file in usr/bin/harrowlane-desk usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/harrowlane-desk.svg usr/share/doc/harrowlane-desk/Poppins-OFL.txt \
    usr/share/doc/harrowlane-desk/MaterialIcons-LICENSE.txt usr/share/doc/harrowlane-desk/copyright \
    usr/share/doc/harrowlane-desk/changelog.gz usr/share/man/man1/harrowlane-desk.1.gz; do
  [ -s "$root/$file" ] || fail "not installed: /$file"
done
[ -x "$root/usr/bin/harrowlane-desk" ] || fail "the executable is not executable"
# The copyright file names each licence the package's contents are under; the changelog's latest
# entry is the package's version.
doc=$root/usr/share/doc/harrowlane-desk
for license in MIT OFL-1.1 Apache-2.0; do
  grep -qx "License: $license" "$doc/copyright" || fail "the copyright file does not name $license"
done
latest=$(zcat "$doc/changelog.gz" | head -n1)
[[ "$latest" == "harrowlane-desk ($(dpkg-deb -f "$deb" Version))"* ]] || fail "the changelog's latest entry is $latest"
for size in $(grep -x '[0-9]\+' "$source/dist/linux/icons/sizes.txt"); do
  [ -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/harrowlane-desk.png" ] || fail "no ${size}x${size} icon"
done
unexpected=$(cd "$root" && find . -type f | grep -v -e '^./usr/bin/' -e '^./usr/share/' || true)
[ -z "$unexpected" ] || fail "files outside /usr/bin and /usr/share: $unexpected"

# The desktop entry and the metainfo: valid, and naming each other, the icon and the executable.
desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "the metainfo is not valid"
grep -qx "Exec=harrowlane-desk" "$desktop" || fail "the entry does not start harrowlane-desk"
grep -qx "Icon=harrowlane-desk" "$desktop" || fail "the entry's icon is not the installed one"
grep -qx "StartupWMClass=Harrowlane" "$desktop" || fail "the entry does not name the desk's window class"
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metainfo launchable"
grep -q "<release version=\"$(dpkg-deb -f "$deb" Version)\"" "$metainfo" || fail "metainfo release is not the package's version"
# The identity the desk gives its windows must find this entry.
grep -q "\"$id\"" "$source/src/app/desk.h" || fail "the desk's desktop file name is not $id"
# Every screenshot the metainfo names exists in docs/.
for shot in $(grep -o '[^/]*\.png</image>' "$metainfo" | sed 's|</image>||'); do
  [ -s "$source/docs/$shot" ] || fail "screenshot $shot is not in docs/"
done

# The package that ships a file, whichever of /usr/lib and /lib (the same on a merged /usr) it
# was recorded under.
package_of() {
  local file=$1
  dpkg-query -S "$file" 2>/dev/null || dpkg-query -S "${file#/usr}" 2>/dev/null || dpkg-query -S "/usr$file" 2>/dev/null \
    || fail "no package ships $file"
}

# Every dependency names an installable package, and every package the desk needs is one.
names=$(echo "$depends" | tr ',' '\n' | sed -e 's/(.*)//' -e 's/ //g')
needs=()
# The libraries the executable links.
for lib in $(objdump -p "$root/usr/bin/harrowlane-desk" | awk '/NEEDED/ {print $2}'); do
  # (awk reads to the end: an early exit would break ldconfig's pipe)
  path=$(ldconfig -p | awk -v lib="$lib" '$1 == lib && /x86-64/ && !found {print $NF; found = 1}')
  [ -n "$path" ] || fail "cannot find $lib"
  needs+=("$(package_of "$(readlink -f "$path")" | awk 'NR == 1' | cut -d: -f1)")
done
# The QML modules the views import, and those the imports bring in.
qml=$(qtpaths6 --query QT_INSTALL_QML)
scanner=$(qtpaths6 --query QT_INSTALL_LIBEXECS)/qmlimportscanner
for dir in $("$scanner" -rootPath "$source/src" -importPath "$qml" | grep -o "\"path\": \"$qml/[^\"]*\"" | cut -d'"' -f4); do
  needs+=("$(package_of "$dir/qmldir" | awk 'NR == 1' | cut -d: -f1)")
done
# The X11 platform plugin the desk's window needs on a desktop.
needs+=("$(package_of "$(qtpaths6 --query QT_INSTALL_PLUGINS)/platforms/libqxcb.so" | awk 'NR == 1' | cut -d: -f1)")
missing=""
for package in $(printf '%s\n' "${needs[@]}" | sort -u); do
  grep -qx "$package" <<<"$names" || missing="$missing $package"
done
[ -z "$missing" ] && echo "every library and QML module is covered" || fail "not in Depends:$missing"
for package in $names; do
  dpkg-query -W "$package" >/dev/null 2>&1 || apt-cache show "$package" >/dev/null 2>&1 || fail "no such package: $package"
done

# The installed desk starts from its installed place and prints nothing.
export QT_QPA_PLATFORM=offscreen
timeout 4 "$root/usr/bin/harrowlane-desk" >"$work/app.log" 2>&1 && status=0 || status=$?
[ "$status" -eq 124 ] || { cat "$work/app.log"; fail "the installed desk ended with status $status"; }
[ ! -s "$work/app.log" ] || { cat "$work/app.log"; fail "the installed desk printed on the console"; }
echo "the package installs a desk that starts"

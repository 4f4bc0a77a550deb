#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one of the project's commands on a new machine of another Debian release: a throw-away
# minimal system, made with mmdebstrap from the archive this machine uses, with every package the
# project's set-up installs, into which the working tree is copied (committed or not, build
# folders left out). The command then runs with a network of its own, so that its X servers, buses
# and compositors cannot meet this machine's. All of it happens in namespaces of its own: however
# the run ends, no mount stays bound and no process keeps running, and the system is then removed.
#
#   tools/fresh-debian.sh RELEASE COMMAND [ARGUMENTS...]
#   tools/fresh-debian.sh trixie tools/run-tests.sh
#
# Needs root (or sudo). FRESH_DEBIAN_DIR names the folder the system is made in (by default
# build-RELEASE/ in the project); FRESH_DEBIAN_KEEP=1 keeps it for a look afterwards.
# FRESH_DEBIAN_BARE=1 makes a bare machine instead, as a new CI runner is: nothing of the project
# installed, a clone of the project's committed history, and the archive within reach of the
# command (which then sets up the machine itself).
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 RELEASE COMMAND [ARGUMENTS...]" >&2; exit 2; }
if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=CI,FRESH_DEBIAN_DIR,FRESH_DEBIAN_KEEP,FRESH_DEBIAN_BARE "$0" "$@"
fi
release=$1
shift
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
system=${FRESH_DEBIAN_DIR:-$root/build-$release}
bare=${FRESH_DEBIAN_BARE:-0}
desk=/root/harrowlane-desk
say() { echo "fresh-debian: $*" >&2; }

# mmdebstrap, git and ip, from the project's set-up, which refreshes the package lists first and
# waits for any other install to end.
"$root/tools/setup.sh" fresh-debian

# Every package the project's set-up would install there, in the one install that makes the
# system; a bare machine gets none.
include=""
[ "$bare" = 1 ] || include=$("$root/tools/setup.sh" list | paste -sd, -)

# The archive this machine installs from serves the other release too; mmdebstrap's own default
# where none is configured.
mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' 2>/dev/null |
         awk '$2 !~ /-(security|updates|backports|proposed-updates)$/ { print $1; exit }')

# What an earlier run left goes first. The system's mounts are only ever seen inside its run's
# namespace, so removing it cannot reach the machine's own /dev or /sys.
rm -rf --one-file-system "$system"
remove() {
  if [ "${FRESH_DEBIAN_KEEP:-}" = 1 ]; then say "kept $system"; else rm -rf --one-file-system "$system"; fi
}
trap remove EXIT

# The working tree as git sees it: tracked and new files, without what git ignores (builds); on a
# bare machine, a clone of the committed history, as a CI runner checks it out.
tree=$(mktemp)
if [ "$bare" = 1 ]; then
  clone=$(mktemp -d)
  git clone -q --no-local "$root" "$clone/desk"
  tar -C "$clone/desk" -cf "$tree" .
  rm -rf "$clone"
else
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
     while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
     tar --null -T - -cf "$tree")
fi

quoted=$(printf '%q ' "$@")
# shellcheck disable=SC2016
inside='
set -euo pipefail
system=$1 mirror=$2 tree=$3 desk=$4 command=$5 release=$6 include=$7 bare=$8
start=$SECONDS
echo "fresh-debian: making a minimal Debian $release in $system" >&2
# mmdebstrap rather than debootstrap: it fetches with apt, several packages at once. Inside this
# throw-away system only, dpkg neither flushes each file to disk nor unpacks documents and
# translations, as on a CI machine (tools/setup.sh).
# A bare machine is left as Debian makes it.
throwaway=(--dpkgopt=force-unsafe-io --dpkgopt="path-exclude=/usr/share/doc/*"
           --dpkgopt="path-exclude=/usr/share/locale/*" --aptopt="Acquire::Languages \"none\"")
[ "$bare" != 1 ] || throwaway=()
log=$(mktemp)
mmdebstrap --variant=minbase --mode=root ${include:+--include="$include"} "${throwaway[@]}" \
  "$release" "$system" ${mirror:+"$mirror"} >"$log" 2>&1 || {
  tail -n 30 "$log" >&2 || true
  rm -f "$log"
  echo "fresh-debian: mmdebstrap failed" >&2
  exit 1
}
rm -f "$log"
echo "fresh-debian: made in $((SECONDS - start)) s" >&2
mkdir -p "$system$desk"
tar -xf "$tree" -C "$system$desk"
rm -f "$tree"
# A mount of its own, so that a run inside it can make private mount namespaces in turn (this
# script, for instance): unshare changes its root'"'"'s propagation, which only a mount has.
mount --bind "$system" "$system"
# Its own processes and temporary shared memory; the devices and kernel interfaces of the machine.
mount -t proc proc "$system/proc"
mount --bind /sys "$system/sys"
mount --bind /dev "$system/dev"
mount --bind /dev/pts "$system/dev/pts"
mount -t tmpfs -o mode=1777 tmpfs "$system/dev/shm"
cp /etc/resolv.conf "$system/etc/resolv.conf"
enter=(chroot "$system" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
       HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" bash -c)
if [ "$bare" = 1 ]; then
  "${enter[@]}" "cd $desk && $command" </dev/null
  exit
fi
"${enter[@]}" "cd $desk && tools/setup.sh" </dev/null
echo "fresh-debian: set up after $((SECONDS - start)) s" >&2
unshare --net bash -c "ip link set lo up && exec \"\$@\"" net "${enter[@]}" "cd $desk && $command" </dev/null
'
say "running $* on Debian $release"
start=$SECONDS
# Ended from outside, the run ends its namespaces, and everything in them goes with them: unshare
# waits on them deaf to TERM, so it is killed outright, and takes its child, their first process,
# with it.
unshare --mount --propagation private --pid --ipc --fork --kill-child --mount-proc \
  bash -c "$inside" inside "$system" "$mirror" "$tree" "$desk" "$quoted" "$release" "$include" "$bare" &
run=$!
trap 'kill -KILL "$run" 2>/dev/null || true; wait "$run" 2>/dev/null || true; rm -f "$tree"; exit 143' TERM INT HUP
status=0
wait "$run" || status=$?
rm -f "$tree"
say "$* ended with status $status on Debian $release after $((SECONDS - start)) s"
exit "$status"

# SPDX-License-Identifier: MIT
# Sourced by the session tests, which read colours off a real window as "rrggbb".

# Whether two colours look the same: each channel within 2. Qt's software renderer (the sanitizer
# runs) may leave the main screen a 256th short of opaque after the page transition on a loaded
# machine, one step lighter or darker per channel; no user sees that, and every colour a session
# tells apart differs by far more.
alike() {
  local a=$1 b=$2 i d
  [ ${#a} -eq 6 ] && [ ${#b} -eq 6 ] || return 1
  for i in 0 2 4; do
    d=$((16#${a:i:2} - 16#${b:i:2}))
    [ "$d" -ge -2 ] && [ "$d" -le 2 ] || return 1
  done
}

#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, but only those missing.
# rsvg-convert renders the window pictures; fontconfig finds their fonts, and IPA Gothic (small,
# one font) draws the Japanese captions that would otherwise come out as boxes. clang and its
# runtime build the libFuzzer targets (scripts/fuzz.sh).
set -euo pipefail
pkgs=(cmake g++ make pkg-config
      libicu-dev libpcre2-dev libplist-dev libexpat1-dev duktape-dev uuid-dev gettext
      libgtest-dev libgmock-dev googletest libbenchmark-dev unicode-data bzip2
      librsvg2-bin fontconfig fonts-ipafont-gothic clang libclang-rt-14-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

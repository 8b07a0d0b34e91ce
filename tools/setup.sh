# Shared by ./run and ./test: installs what the build needs, then configures
# and builds. Sourced, not run.

PELIX_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libicu-dev libjemalloc-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-apps imagemagick fonts-dejavu-core
  clang libclang-rt-14-dev
  openbox xdotool xclip x11-utils x11-xserver-utils python3 dbus-x11 at-spi2-core python3-pyatspi
  poppler-utils
)

pelix_install_packages() {
  local missing=()
  for p in "${PELIX_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# pelix_build DIR [cmake options...]
pelix_build() {
  local dir=$1
  shift
  mkdir -p "$dir"
  cmake -S . -B "$dir" -G Ninja "$@" >"$dir/configure.log" 2>&1 || { cat "$dir/configure.log"; return 1; }
  cmake --build "$dir" -j "$(nproc)"
}

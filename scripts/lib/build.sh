# Sourced by the scripts: how many jobs a build uses, and a build that says nothing when it has
# nothing to do. JOBS caps the jobs on a shared machine; the default is every core.
jobs="${JOBS:-$(nproc)}"

# build DIR [TARGET...]: builds the targets (all without one), hiding the build tool's
# no-work chatter so an up-to-date tree prints nothing.
build() {
  local dir="$1"; shift
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build "$dir" --parallel "$jobs" "${targets[@]}" |
    { grep -v -e 'Re-checking globbed directories' -e '^ninja: no work to do' || true; }
}

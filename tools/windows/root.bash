# SPDX-License-Identifier: MIT
# The Debian 13 root in which the Windows program is built and tested: Debian 13's MinGW-w64,
# Qt 6.8's host tools and source package, NSIS and Wine 10, while the machine itself keeps its
# Debian 12 and Qt 6.4 for the Linux build. Source it from a bash script (set -euo pipefail).
#   windows_root_run DIR CMD...   runs CMD as root in the cached Debian 13 root that holds
#                       tools/debian-packages-windows.txt (debian_root of tools/debian-root.bash
#                       makes it when missing), in DIR, with the source tree DIR and the cache
#                       folder seen at the same paths as outside, so that the Qt build cached
#                       there and build/windows stay; the root gets only the empty mount points
#   windows_root_reenter SCRIPT ARGS...  outside the root: installs the machine's packages (for
#                       mmdebstrap), runs SCRIPT (a path from the top of the source tree, the
#                       current folder) with ARGS in the root and exits with its status; in the
#                       root it returns at once
source "$(dirname "${BASH_SOURCE[0]}")/../debian-root.bash"
windows_root_cache=${XDG_CACHE_HOME:-$HOME/.cache}/unmei

windows_root_run() {
    local dir=$1 root
    shift
    # Sets root and holds a shared lock on the Debian 13 roots until the script ends.
    debian_root trixie windows >&2
    # In mount and PID namespaces of their own, so that the mounts and every process started in
    # the root (Xvfb, the Wine server) end with the command.
    unshare --mount --pid --fork --mount-proc="$root/proc" bash -euo pipefail -c '
        root=$1 dir=$2 cache=$3
        shift 3
        # The root'\''s /tmp first, so that a tree or cache under /tmp is mounted over it.
        mount -t tmpfs tmpfs "$root/tmp"
        for path in "$dir" "$cache"; do
            mkdir -p "$root$path"
            mount --bind "$path" "$root$path"
        done
        mount --rbind /dev "$root/dev"
        exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
            LANG=C.UTF-8 XDG_CACHE_HOME="${cache%/*}" UNMEI_WINDOWS_ROOT=1 \
            ${SOURCE_DATE_EPOCH:+SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH} \
            ${CMAKE_BUILD_PARALLEL_LEVEL:+CMAKE_BUILD_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL} \
            bash -c "cd \"\$1\" && shift && exec \"\$@\"" bash "$dir" "$@"
    ' bash "$root" "$dir" "$windows_root_cache" "$@"
}

windows_root_reenter() {
    [[ -z ${UNMEI_WINDOWS_ROOT:-} ]] || return 0
    tools/install-deps run test
    # The zip's time stamps: the last commit's (the root has no git).
    SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
    export SOURCE_DATE_EPOCH
    windows_root_run "$PWD" "$@"
    exit
}

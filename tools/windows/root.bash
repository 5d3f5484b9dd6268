# The Debian 13 root in which the Windows program is built and tested: Debian 13's MinGW-w64,
# Qt 6.8's host tools and source package, NSIS and Wine 10, while the machine itself keeps its
# Debian 12 and Qt 6.4 for the Linux build. Source it from a bash script (set -euo pipefail).
#   windows_root_make   makes the root unless it is there (mmdebstrap, from this machine's
#                       Debian mirror, the packages of root-packages.txt) and prints its path
#   windows_root_run DIR CMD...   runs CMD in the root as root, in DIR, with the source tree DIR
#                       and the cache folder seen at the same paths as outside
#   windows_root_reenter SCRIPT ARGS...  outside the root: installs the machine's packages (for
#                       mmdebstrap), runs SCRIPT (a path from the top of the source tree, the
#                       current folder) with ARGS in the root and exits with its status; in the
#                       root it returns at once
# The root is kept in ${XDG_CACHE_HOME:-~/.cache}/unmei/windows-root/, named by a hash of its
# packages and sources; the downloaded packages stay beside it for the next root.
windows_root_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
windows_root_cache=${XDG_CACHE_HOME:-$HOME/.cache}/unmei

# This machine's Debian mirrors, from its bookworm entries, as one-line trixie entries with
# their sources (deb-src, for Qt's source package).
debian13_sources() {
    local uris
    uris=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' 'Origin: Debian' |
        awk '$2 ~ /^bookworm/ { print $1 }' | sort -u)
    if [[ -z $uris ]]; then
        echo "this machine's apt sources hold no Debian 12 (bookworm) entry to find a mirror by" >&2
        return 1
    fi
    local uri
    for uri in $uris; do
        if [[ $uri == *security* ]]; then
            printf '%s %s trixie-security main\n' deb "$uri" deb-src "$uri"
        else
            printf '%s %s trixie main\n' deb "$uri" deb-src "$uri"
            printf '%s %s trixie-updates main\n' deb "$uri" deb-src "$uri"
        fi
    done
}

windows_root_make() {
    local packages sources_text sources key cache root
    mapfile -t packages < <(grep -v -E '^\s*(#|$)' "$windows_root_dir/root-packages.txt")
    sources_text=$(debian13_sources)
    mapfile -t sources <<<"$sources_text"
    key=$(printf '%s\n' "$(dpkg --print-architecture)" "${sources[@]}" "${packages[@]}" |
        sha256sum | cut -c1-16)
    cache=$windows_root_cache/windows-root
    root=$cache/$key
    mkdir -p "$cache"
    (
        # One run makes a root at a time, and none while another runs in a root (which this
        # one would remove when it is not the newest).
        flock -s 9
        [[ -d $root ]] && exit 0
        flock -x 9
        [[ -d $root ]] && exit 0
        echo "tools/windows: making a Debian 13 root with: ${packages[*]}" >&2
        rm -rf --one-file-system "$cache"/*.partial "$cache/debs.new"
        mkdir -p "$cache/debs" "$cache/debs.new"
        # In a mount namespace of its own, so that no mount of the root outlives it. The machine
        # id is Wine's and D-Bus's.
        unshare --mount mmdebstrap --quiet --mode=root --variant=apt --dpkgopt=force-unsafe-io \
            --skip=essential/unlink \
            --include="$(IFS=,; echo "${packages[*]}")" \
            --setup-hook='mkdir -p "$1"/var/cache/apt/archives' \
            --setup-hook="sync-in $cache/debs /var/cache/apt/archives" \
            --customize-hook="sync-out /var/cache/apt/archives $cache/debs.new" \
            --customize-hook='rm -f "$1"/var/cache/apt/archives/*.deb' \
            --customize-hook='od -An -N16 -tx1 /dev/urandom | tr -d " \n" >"$1/etc/machine-id"' \
            trixie "$root.partial" "${sources[@]}" >&2
        # Only the newest root and the packages it was made of stay.
        find "$cache" -mindepth 1 -maxdepth 1 -type d ! -name debs.new ! -name "$key.partial" \
            -exec rm -rf --one-file-system {} +
        mv "$cache/debs.new" "$cache/debs"
        mv "$root.partial" "$root"
    ) 9>"$cache/lock"
    echo "$root"
}

windows_root_run() {
    local dir=$1 root lock
    shift
    root=$(windows_root_make)
    # Runs in the root share it; a run that makes another root waits for them to end.
    exec {lock}>"$windows_root_cache/windows-root/lock"
    flock -s "$lock"
    [[ -d $root ]] || { echo "tools/windows: the Debian 13 root $root went away" >&2; return 1; }
    # In mount and PID namespaces of their own, so that the mounts and every process started in
    # the root (Xvfb, the Wine server) end with the command.
    unshare --mount --pid --fork --mount-proc="$root/proc" bash -euo pipefail -c '
        root=$1 dir=$2 cache=$3
        shift 3
        for path in "$dir" "$cache"; do
            mkdir -p "$root$path"
            mount --bind "$path" "$root$path"
        done
        mount -t tmpfs tmpfs "$root/tmp"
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

# SPDX-License-Identifier: MIT
# Clean Debian roots, as the scripts that build the program in one (check-debian, package-sizes)
# make and enter them. Source it from a bash script.
#   package_list NAME SUITE     the packages of tools/debian-packages-NAME.txt for the Debian suite
#                               SUITE (bookworm, trixie, sid), one a line
#   host_suite                  the codename of the Debian that runs the script
#   debian_sources SUITE        one-line apt entries of SUITE and, where Debian has them, its
#                               -updates and -security suites, on the mirrors that this machine's
#                               apt sources name for its own release; fails if there is none
#   debian_root SUITE LIST...   sets root to a cached root of SUITE holding the packages of the
#                               lists (made with mmdebstrap when missing, with the options in the
#                               array root_options, if set, on top), and holds a shared lock
#                               on the suite's roots (file descriptor 9) until the script ends or
#                               calls it again
#   in_root ROOT SOURCE OUT COMMAND...
#                               runs COMMAND as root inside a throwaway overlay of ROOT, with a
#                               copy of the tree SOURCE in /tmp/unmei as the working directory;
#                               copies what the command leaves in /tmp/out to the folder OUT

package_list() {
    awk -v suite="$2" -v file="$1" '
        /^[[:space:]]*(#|$)/ { next }
        NF == 1 { print $1; next }
        $2 !~ /^\[/ || $NF !~ /\]$/ {
            print "debian-packages-" file ".txt: \"" $0 "\" is not \"package [suite ...]\"" > "/dev/stderr"
            exit 1
        }
        { for (i = 2; i <= NF; i++) { s = $i; gsub(/[][]/, "", s); if (s == suite) { print $1; next } } }
    ' "$(dirname "${BASH_SOURCE[0]}")/debian-packages-$1.txt"
}

host_suite() {
    (. /etc/os-release && echo "${VERSION_CODENAME:?/etc/os-release names no codename}")
}

# The entries of the host's release (bookworm, bookworm-updates, bookworm-security) on each of
# their mirrors become the same entries of SUITE; sid has no -updates or -security suite.
debian_sources() {
    local suite=$1 base entries
    base=$(host_suite)
    entries=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
        'Identifier: Packages' 'Origin: Debian' |
        awk -v base="$base" -v suite="$suite" '
            $2 == base || index($2, base "-") == 1 {
                part = substr($2, length(base) + 1)
                if ((suite == "sid" || suite == "unstable") && part != "") next
                key = $1 " " suite part
                if (!seen[key " " $3]++) c[key] = c[key] " " $3
            }
            END { for (k in c) print "deb " k c[k] }' | sort)
    if [[ -z $entries ]]; then
        echo "this machine's apt sources hold no Debian entry of its own release ($base)" >&2
        return 1
    fi
    echo "$entries"
}

# The roots live in ${XDG_CACHE_HOME:-~/.cache}/unmei/debian-roots/ as SUITE-LISTS-KEY, the key a
# hash of the sources and of mmdebstrap's options, the packages among them, so that a changed
# list, mirror or way of making the root makes a new root and the older one of the same name goes. The downloaded packages of a suite stay in debs-SUITE/
# for its next root: those that one of the suite's roots was made of.
debian_root() {
    local suite=$1 lists name key cache packages=() sources=() sources_text list
    shift
    lists=$(IFS=+; echo "$*")
    for list in "$@"; do
        mapfile -t -O "${#packages[@]}" packages < <(package_list "$list" "$suite")
    done
    sources_text=$(debian_sources "$suite")
    mapfile -t sources <<<"$sources_text"
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/unmei/debian-roots
    name=$suite-$lists
    local debs=$cache/debs-$suite
    local options=(--quiet --mode=root --variant=apt --dpkgopt=force-unsafe-io
        --skip=essential/unlink
        --include="$(IFS=,; echo "${packages[*]}")"
        --setup-hook='mkdir -p "$1"/var/cache/apt/archives'
        --setup-hook="sync-in $debs /var/cache/apt/archives"
        --customize-hook="sync-out /var/cache/apt/archives $debs.new"
        --customize-hook='rm -f "$1"/var/cache/apt/archives/*.deb'
        ${root_options[@]+"${root_options[@]}"})
    key=$(printf '%s\n' "$(dpkg --print-architecture)" "${sources[@]}" "${options[@]}" |
        sha256sum | cut -c1-16)
    root=$cache/$name-$key
    mkdir -p "$cache"

    # One script makes a root of a suite at a time; scripts that only enter finished roots of
    # the suite share them. A script whose root is made, while others are inside roots of the
    # suite, joins them at once instead of waiting for them all to leave.
    exec 9>"$cache/$suite.lock"
    if ! { [[ -d $root ]] && ! flock -x -n 9 && flock -s 9 && [[ -d $root ]]; }; then
        flock -x 9
        # Under the exclusive lock no script is inside a root of the suite: what an interrupted
        # one left goes.
        rm -rf --one-file-system "$cache/$suite"-*.partial "$cache/scratch-$suite".* "$debs.new"
        if [[ ! -d $root ]]; then
            echo "Making a root of $suite with the lists $lists (${#packages[@]} packages)"
            mkdir -p "$debs" "$debs.new"
            # In a mount namespace of its own, so that no mount of the root outlives it.
            unshare --mount mmdebstrap "${options[@]}" "$suite" "$root.partial" "${sources[@]}"
            # libdbus aborts without a machine id, and mmdebstrap leaves the file empty.
            tr -d - </proc/sys/kernel/random/uuid >"$root.partial/etc/machine-id"
            (cd "$debs.new" && find . -maxdepth 1 -name '*.deb' -printf '%f\n' | sort) >"$root.debs"
            find "$cache" -mindepth 1 -maxdepth 1 -name "$name-????????????????*" ! -name "$name-$key*" \
                -exec rm -rf --one-file-system {} +
            mv "$root.partial" "$root"
            mv -f "$debs.new"/*.deb "$debs"/ 2>/dev/null || true
            rm -rf "$debs.new"
            # Only the packages that a root of this suite was made of stay.
            cat "$cache/$suite"-*.debs | sort -u >"$debs.keep"
            find "$debs" -maxdepth 1 -name '*.deb' -printf '%f\n' | sort | comm -23 - "$debs.keep" |
                (cd "$debs" && xargs -r rm -f)
            rm -f "$debs.keep"
        fi
        flock -s 9
    fi
}

# The overlay keeps the cached root as it was: the build, installed packages and the package
# lists that apt-get fetches all go to a scratch folder that is removed afterwards.
in_root() {
    local root=$1 source=$2 out=$3 scratch status=0 suite
    suite=$(basename "$root")
    suite=${suite%%-*}
    shift 3
    scratch=$(mktemp -d "$(dirname "$root")/scratch-$suite.XXXXXX")
    mkdir -p "$scratch/upper/tmp/unmei" "$scratch/upper/tmp/out" "$scratch/work" "$scratch/merged"
    chmod 1777 "$scratch/upper/tmp"
    tar -C "$source" --exclude=./build --exclude=./.git -c . | tar -C "$scratch/upper/tmp/unmei" -x ||
        { rm -rf "$scratch"; echo "could not copy $source into the root" >&2; return 1; }
    # In a mount and PID namespace of its own, so that every mount and process goes with it.
    unshare --mount --pid --fork bash -euo pipefail -c '
        scratch=$1 root=$2
        shift 2
        merged=$scratch/merged
        mount -t overlay overlay \
            -o "lowerdir=$root,upperdir=$scratch/upper,workdir=$scratch/work" "$merged"
        mount -t proc proc "$merged/proc"
        mount --rbind -o ro /sys "$merged/sys"
        mount -t tmpfs tmpfs "$merged/dev/shm"
        mount -t devpts -o newinstance,ptmxmode=0666 devpts "$merged/dev/pts"
        mount --bind "$merged/dev/pts/ptmx" "$merged/dev/ptmx"
        cp /etc/resolv.conf "$merged/etc/resolv.conf"
        exec chroot "$merged" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
            LANG=C.UTF-8 TERM=dumb bash -c "cd /tmp/unmei && exec \"\$@\"" bash "$@"
    ' bash "$scratch" "$root" "$@" || status=$?
    mkdir -p "$out"
    cp -r "$scratch/upper/tmp/out/." "$out/"
    rm -rf --one-file-system "$scratch"
    return "$status"
}

# SPDX-License-Identifier: MIT
# The package lists and the Debian 12 archive as the scripts that make a clean Debian 12 root
# (check-run-packages, package-sizes) read them. Source it from a bash script.
#   package_list NAME    the packages of tools/debian-packages-NAME.txt, one a line
#   debian12_sources     this machine's apt sources of Debian 12 (bookworm and its updates and
#                        security suites) as one-line entries; fails if there is none

package_list() {
    grep -v -E '^\s*(#|$)' "$(dirname "${BASH_SOURCE[0]}")/debian-packages-$1.txt"
}

debian12_sources() {
    local entries
    entries=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
        'Identifier: Packages' 'Origin: Debian' |
        awk '$2 ~ /^bookworm/ { c[$1 " " $2] = c[$1 " " $2] " " $3 }
             END { for (k in c) print "deb " k c[k] }' | sort)
    if [[ -z $entries ]]; then
        echo "this machine's apt sources hold no Debian 12 (bookworm) entry" >&2
        return 1
    fi
    echo "$entries"
}

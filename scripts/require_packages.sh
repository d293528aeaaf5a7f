# Sourced by build.sh and test.sh: require_packages PKG... makes sure the
# Debian packages are installed. As root it installs whatever is missing
# (adding the i386 architecture when an :i386 package is asked for);
# otherwise it names what is missing and stops.

# A name without an architecture means the machine's own (or an
# architecture-independent package): once the i386 copy of a library is
# installed too, dpkg lists one status line per architecture.
package_installed() {
    local wanted
    case $1 in
    *:*) wanted=${1##*:} ;;
    *) wanted="$(dpkg --print-architecture)|all" ;;
    esac
    dpkg-query -W -f='${Status} ${Architecture}\n' "$1" 2>/dev/null |
        grep -Eqx "install ok installed ($wanted)"
}

require_packages() {
    local missing=()
    local package
    for package in "$@"; do
        package_installed "$package" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    if [ "$(id -u)" -ne 0 ]; then
        echo "missing Debian packages: ${missing[*]} (run this script as root, or apt-get install them)" >&2
        exit 1
    fi
    case " ${missing[*]}" in
    *:i386*)
        dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
        ;;
    esac
    echo "installing ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >&2
    apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
}

# Sourced by build.sh and test.sh: require_packages PKG... makes sure the
# Debian packages are installed. As root it installs whatever is missing
# (adding the i386 architecture when an :i386 package is asked for);
# otherwise it names what is missing and stops.

# A package installed for two architectures (pkg-config:amd64 and :i386)
# answers with one status line each; any installed one will do.
package_installed() {
    dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null | grep -qx "install ok installed"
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

# Shared by ./play, ./test and scripts/fuzz.sh: installs the Debian packages the build needs and
# builds one tree. ./play builds build/, ./test build-test/, ./test --sanitize build-sanitize/.
# Sourced, not run.

# Packages the game, its tests and its fuzz targets are built from (Debian 12 names); clang's
# libFuzzer and sanitizers are only recommended by clang, so they are named.
EMOJI_TRIO_PACKAGES=(
    cmake ninja-build g++ clang libclang-rt-dev pkg-config
    libsqlite3-dev nlohmann-json3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libbox2d-dev
    libgl1-mesa-dri fonts-comfortaa fonts-dejavu-core
    librsvg2-bin sox libvorbis-dev libpugixml-dev
    libcpp-httplib-dev libssl-dev libpq-dev postgresql
    desktop-file-utils appstream zlib1g-dev
)

install_missing_packages() {
    local missing=()
    local package
    for package in "${EMOJI_TRIO_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# build_tree DIR BUILD_TYPE [cmake options...]: configures DIR with that build type, kept in its
# cache, and builds it incrementally. A tree configured before with another build type (or none)
# is configured again rather than built as it was.
build_tree() {
    local dir=$1 build_type=$2
    shift 2
    if [ ! -f "$dir/build.ninja" ] ||
        ! grep -qsx "CMAKE_BUILD_TYPE:STRING=$build_type" "$dir/CMakeCache.txt"; then
        cmake -S "$EMOJI_TRIO_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "$@"
    fi
    cmake --build "$dir"
}

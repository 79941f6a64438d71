# The two commands of the README: `make run` opens the program, `make test`
# builds it and runs every test. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
# ccache, when present, keeps rebuilds of several checkouts of the project cheap.
CCACHE := $(shell command -v ccache 2>/dev/null)
export CCACHE_BASEDIR := $(CURDIR)
# Paths inside the checkout count relative to it, so that another checkout of
# the same sources (a clean clone, a second working tree) hits the cache too.
export CCACHE_NOHASHDIR := true
LAUNCHER := $(if $(CCACHE),-DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE))

.PHONY: all deps deps-run build run test clean bench fuzz test-asan install package windows windows-configure test-windows test-windows-core test-windows-app

all: build

# What building, testing and packaging need; `deps-run` only what building
# and running the program need.
deps:
	@scripts/install-deps

deps-run:
	@scripts/install-deps --run

CONFIGURE := cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(LAUNCHER)
# The program, beside its preview module at the top of the build folder.
PROGRAM := $(BUILD)/kumoza

# A build folder that `make run` configured without its tests gets them here.
build: deps
	@if [ ! -f $(BUILD)/CMakeCache.txt ] || grep -q '^KUMOZA_BUILD_TESTS:BOOL=OFF' $(BUILD)/CMakeCache.txt; then \
	  $(CONFIGURE) -DKUMOZA_BUILD_TESTS=ON; fi
	cmake --build $(BUILD) -j $(JOBS)

run: deps-run
	@[ -f $(BUILD)/CMakeCache.txt ] || $(CONFIGURE) -DKUMOZA_BUILD_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS) --target kumoza
	$(PROGRAM)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Installs the program, its desktop entry, icons and metainfo under PREFIX
# (staged under DESTDIR when given).
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package kumoza_<version>_<architecture>.deb, made from the normal
# build and put in this folder: `apt install ./kumoza_*.deb`.
package: build
	cd $(BUILD) && cpack -G DEB
	cp $(BUILD)/kumoza_*.deb .

# The sanitizer build: every library, program and test with AddressSanitizer
# and UndefinedBehaviorSanitizer; any finding fails the test that made it.
SANITIZE := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
ASAN_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan-qt.supp:print_suppressions=0

test-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug $(LAUNCHER) \
	  -DCMAKE_CXX_FLAGS="-O1 -g $(SANITIZE)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE)" -DCMAKE_SHARED_LINKER_FLAGS="$(SANITIZE)"
	$(ASAN_ENV) cmake --build build-asan -j $(JOBS)
	# The package checks look at the installed files and the .deb, not at memory: they run in `make test`.
	cd build-asan && $(ASAN_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -E "^package[.]"

# libFuzzer targets (clang 14), each run for FUZZ_SECONDS; fails on any finding.
FUZZ_SECONDS ?= 60

fuzz:
	@scripts/install-deps --fuzz
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DKUMOZA_BUILD_FUZZ=ON -DKUMOZA_BUILD_UI=OFF -DKUMOZA_BUILD_TESTS=OFF
	cmake --build build-fuzz -j $(JOBS)
	fuzz/run-all build-fuzz $(FUZZ_SECONDS)

# The whole program for Windows. Qt for Windows is built once from Debian's
# own source into a cache outside the checkout (scripts/build-qt-windows, which
# prints its folder; a first build takes long), then kumoza.exe with
# everything built in (no DLL beside it) and its installer
# kumoza-<version>-setup.exe (NSIS), copied into this folder.
WINDOWS_BUILD := build-windows-app
WINE_PREFIX := $(CURDIR)/$(WINDOWS_BUILD)/wine-prefix
WINE := env WINEPREFIX=$(WINE_PREFIX) WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= /usr/lib/wine/wine64

windows-configure: deps
	@scripts/install-deps --windows
	qt=$$(scripts/build-qt-windows) && \
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_PREFIX_PATH="$$qt" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
	  -DKUMOZA_BUILD_UI=ON $(LAUNCHER)

windows: windows-configure
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target kumoza_setup
	cp $(WINDOWS_BUILD)/kumoza-*-setup.exe .

# Every test built for Windows and run under Wine (Debian's wine64), in a
# Wine prefix inside the build folder: the core and LaTeX tests, the window
# tests on the offscreen platform, then the installer itself, run silently on
# a virtual display (Xvfb): installed for the current user, the program
# started and its window photographed, uninstalled.
# Wine passes no QT_ variable from the shell to a Windows program: the test
# programs get the offscreen platform, and the Noto CJK fonts for it, from the
# prefix's own environment (its registry).
test-windows-app: windows
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	$(WINE) wineboot --init >/dev/null 2>&1
	$(WINE) reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f >/dev/null
	$(WINE) reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d 'Z:\usr\share\fonts\opentype\noto' /f >/dev/null
	env WINEPREFIX=$(WINE_PREFIX) /usr/lib/wine/wineserver -w
	# One test at a time: on Windows what the program remembers lives in the
	# registry, which every test program of the one prefix shares.
	cd $(WINDOWS_BUILD) && ctest --output-on-failure -j 1
	tests/windows/installer-run $(WINDOWS_BUILD)/kumoza-*-setup.exe $(WINDOWS_BUILD)/installer-run

# The core and the LaTeX writers built for Windows without Qt, their tests run
# under Wine in a prefix of their own.
CORE_WINDOWS_BUILD := build-windows
CORE_WINE := env WINEPREFIX=$(CURDIR)/$(CORE_WINDOWS_BUILD)/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= /usr/lib/wine/wine64

# Everything for Windows: the whole program's build runs the core's tests
# too, then the window tests and the installer. `make test-windows-core` is
# the quick check of the core alone, without Qt.
test-windows: test-windows-app

test-windows-core: deps
	@scripts/install-deps --windows
	cmake -S . -B $(CORE_WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DKUMOZA_BUILD_UI=OFF $(LAUNCHER)
	cmake --build $(CORE_WINDOWS_BUILD) -j $(JOBS)
	$(CORE_WINE) wineboot --init >/dev/null 2>&1
	cd $(CORE_WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS)

# Google Benchmark programs in a Release build.
bench: deps
	@scripts/install-deps --bench
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release $(LAUNCHER) -DKUMOZA_BUILD_BENCH=ON -DKUMOZA_BUILD_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	build-bench/bench/kumoza_bench

clean:
	rm -rf $(BUILD) build-asan build-bench build-fuzz build-windows $(WINDOWS_BUILD)

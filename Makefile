# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Each target installs the Debian packages it needs, and only those (tools/install_deps.sh JOB).
#
# make run          builds the program alone and starts it
# make test         builds everything and runs every test
# make asan-test    the same tests under AddressSanitizer and UndefinedBehaviorSanitizer
# make fuzz         each libFuzzer target on the same inputs every time, about a minute each
# make fuzz-explore each libFuzzer target exploring for FUZZ_SECONDS (600 by default)
# make bench        the benchmarks, on a release build
# make deb          the Debian package of a stripped release build, checked by lintian (build-deb/)
# make deb-test     installs that package with apt into a fresh debootstrap root and starts it (sudo)
# make screenshots  rewrites the pictures of docs/screenshots/ from the built program
# make windows      cross-builds the Windows program, its zip and its installer (build-windows/)
# make windows-release  the zip and the installer alone, without the tests
# make windows-test runs the Windows build's tests under Wine
# make windows-source  packs the game's source and that of the Qt it ships (build-windows/)
# make windows-bench   the Windows program's start-up under Wine against a bare Qt window
# make windows-screenshots  rewrites the pictures of docs/screenshots/ taken under Wine (windows-*)
# make reproducible-check  builds the release files here and again in a clone elsewhere, dated
#                   otherwise, and compares them byte for byte (the tree must be committed)
.PHONY: all game-deps test-deps game build run test asan-test bench fuzz fuzz-explore clean format deb deb-test \
	screenshots windows-deps windows-qt windows-configure windows windows-release windows-test \
	windows-source windows-bench windows-screenshots reproducible-check

all: build

game-deps:
	@tools/install_deps.sh game

test-deps:
	@tools/install_deps.sh test

build/CMakeCache.txt: | game-deps
	cmake --preset dev

# The program alone, none of the tests.
game: game-deps build/CMakeCache.txt
	cmake --build --preset dev --target morvik-vexilaris

build: test-deps build/CMakeCache.txt
	cmake --build --preset dev

run: game
	build/morvik-vexilaris

test: build
	ctest --preset dev

asan-test: test-deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

bench:
	@tools/install_deps.sh bench
	cmake --preset release -DMORVIK_BENCH=ON
	cmake --build --preset release
	bench/run_benchmarks.sh build-release

fuzz:
	@tools/install_deps.sh fuzz
	fuzz/run_fuzzers.sh

fuzz-explore:
	@tools/install_deps.sh fuzz
	fuzz/run_fuzzers.sh $${FUZZ_SECONDS:-600}

deb:
	@tools/install_deps.sh deb
	tools/make_deb.sh build-deb

deb-test: deb
	@tools/install_deps.sh deb-test
	$$([ "$$(id -u)" -eq 0 ] || echo sudo) tests/package/deb_install.sh build-deb/morvik-vexilaris_*.deb

screenshots: game
	@tools/install_deps.sh screenshots
	tools/make_screenshots.sh build/morvik-vexilaris docs/screenshots

# Qt for Windows is built once into a cache folder outside the tree (tools/build_qt_windows.sh).
WINDOWS_QT = $(shell tools/build_qt_windows.sh --print-prefix)

windows-deps:
	@tools/install_deps.sh windows

windows-qt: windows-deps
	tools/build_qt_windows.sh

windows-configure: windows-qt
	cmake --preset windows -DCMAKE_PREFIX_PATH=$(WINDOWS_QT) -DMV_WINDOWS_QT=$(WINDOWS_QT)

windows: windows-configure
	cmake --build --preset windows

windows-release: windows-configure
	cmake --build --preset windows --target windows_installer

windows-test: windows
	ctest --preset windows

windows-source: windows-configure
	cmake --build --preset windows --target windows_source

reproducible-check:
	@tools/install_deps.sh reproducible
	tests/package/reproducible_builds.sh

# The Wine tests that play the game save their pictures when told where.
windows-screenshots: windows
	MV_SCREENSHOT_DIR=$(CURDIR)/docs/screenshots ctest --preset windows -R '^(e2e_wine|scale_wine)$$'

windows-bench: windows
	cmake --preset windows -DMORVIK_BENCH=ON
	cmake --build --preset windows
	bench/startup_wine.sh build-windows

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-asan build-release build-fuzz build-deb build-windows

# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# make run   installs what is missing, builds, starts the game
# make test  installs what is missing, builds, runs every test
# make deb       the Debian package of a stripped release build, checked by lintian (build-deb/)
# make deb-test  installs that package with apt into a fresh debootstrap root and starts it (sudo)
.PHONY: all deps build run test asan-test bench fuzz clean format deb deb-test windows-deps windows-qt windows windows-test
# make windows       cross-builds the Windows program and its zip (build-windows/*.zip)
# make windows-test  runs the Windows build's tests under Wine

all: build

deps:
	@tools/install-deps.sh

build/CMakeCache.txt: | deps
	cmake --preset dev

build: deps build/CMakeCache.txt
	cmake --build --preset dev

run: build
	build/morvik-vexilaris

test: build
	ctest --preset dev

asan-test: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

bench: deps
	cmake --preset release -DMORVIK_BENCH=ON
	cmake --build --preset release
	bench/run-benchmarks.sh build-release

fuzz: deps
	fuzz/run_fuzzers.sh $${FUZZ_SECONDS:-60}

deb: deps
	@tools/install-deps.sh deb
	tools/make-deb.sh build-deb

deb-test: deb
	$$([ "$$(id -u)" -eq 0 ] || echo sudo) tests/package/deb_install.sh build-deb/morvik-vexilaris_*.deb

# Qt for Windows is built once into a cache folder outside the tree (tools/build-qt-windows.sh).
WINDOWS_QT = $(shell tools/build-qt-windows.sh --print-prefix)

windows-deps:
	@tools/install-deps.sh windows

windows-qt: windows-deps
	tools/build-qt-windows.sh

windows: windows-qt
	cmake --preset windows -DCMAKE_PREFIX_PATH=$(WINDOWS_QT) -DMV_WINDOWS_QT=$(WINDOWS_QT)
	cmake --build --preset windows

windows-test: windows
	ctest --preset windows

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-asan build-release build-fuzz build-deb build-windows

# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# make run   installs what is missing, builds, starts the game
# make test  installs what is missing, builds, runs every test
# make deb       the Debian package of a stripped release build, checked by lintian (build-deb/)
# make deb-test  installs that package with apt into a fresh debootstrap root and starts it (sudo)
.PHONY: all deps build run test asan-test bench fuzz clean format deb deb-test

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
	fuzz/run-fuzzers.sh $${FUZZ_SECONDS:-60}

deb: deps
	@tools/install-deps.sh deb
	tools/make-deb.sh build-deb

deb-test: deb
	$$([ "$$(id -u)" -eq 0 ] || echo sudo) tests/package/deb_install.sh build-deb/morvik-vexilaris_*.deb

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-asan build-release build-fuzz build-deb

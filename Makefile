# make run   installs what is missing, builds, starts the game
# make test  installs what is missing, builds, runs every test
.PHONY: all deps build run test asan-test bench fuzz clean format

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
	cmake --preset release
	cmake --build --preset release
	bench/run-benchmarks.sh build-release

fuzz: deps
	fuzz/run-fuzzers.sh $${FUZZ_SECONDS:-60}

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-asan build-release build-fuzz

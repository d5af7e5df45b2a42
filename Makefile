# Every target does its own set-up: a fresh machine needs nothing but make.
.PHONY: all bootstrap configure build run test test-asan bench check-content clean

all: build

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default

run: build
	./build/tapcrawl

test: build
	ctest --preset default

test-asan: bootstrap
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	ctest --preset asan

bench: build
	@for b in build/bench/bench_*; do echo "== $$b"; $$b --benchmark_color=false || exit 1; done

check-content: build
	./build/tapcrawl --check-content

clean:
	rm -rf build build-asan

# Every target does its own set-up: a fresh machine needs nothing but make.
.PHONY: all bootstrap configure build release run test test-asan test-tsan bench check-content fuzz clean web test-web bench-web

all: build

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default

# The game as it ships, in build-release/: optimised at link time and by a
# profile of bot runs (minutes more after any edit under src/).
release: bootstrap
	@cmake --preset release >/dev/null
	@cmake --build --preset release

run: release
	./build-release/tapcrawl

test: build
	ctest --preset default

test-asan: bootstrap
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	ctest --preset asan

# The threaded code (online client, server, the window tests that start
# them) built with ThreadSanitizer, in build-tsan/.
test-tsan: bootstrap
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan
	ctest --preset tsan

bench: release
	@for b in build-release/bench/bench_*; do echo "== $$b"; $$b --benchmark_color=false || exit 1; done

check-content: build
	./build/tapcrawl --check-content

# The browser build: toolchain and WebAssembly libraries (built once), then the
# game as a static page in build-web/; test-web plays it in headless Chromium,
# bench-web times its start.
web:
	@scripts/web-bootstrap
	@NODE_PATH=/usr/share/nodejs emcmake cmake --preset web >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build --preset web

test-web: web configure
	@cmake --build --preset default --target tapcrawl-server
	TAPCRAWL_SERVER=$(CURDIR)/build/tapcrawl-server web/test/run

# The page's first frame against the SDL smoke page's, in one run.
bench-web: web
	web/test/run --bench

# libFuzzer targets with clang in build-fuzz/, each run for FUZZ_SECONDS on its seeds.
# Clang 14 cannot emit the function-type check of UBSan for some of the
# coroutine code ("Cannot represent a difference across sections"), so that one check is left out.
FUZZ_SECONDS ?= 60
fuzz: bootstrap
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAPCRAWL_BUILD_TESTS=OFF -DTAPCRAWL_BUILD_BENCH=OFF -DTAPCRAWL_BUILD_FUZZ=ON "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function" >/dev/null
	@cmake --build build-fuzz --target fuzz_request fuzz_routes fuzz_runlog fuzz_rules
	@for f in request routes runlog rules; do mkdir -p build-fuzz/corpus/$$f; build-fuzz/fuzz/fuzz_$$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 build-fuzz/corpus/$$f fuzz/seeds/$$f || exit 1; done

clean:
	rm -rf build build-release build-asan build-tsan build-fuzz build-wasm build-web build-web-test

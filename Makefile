# Two commands for a newcomer: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
CMAKE_FLAGS ?=
ifeq ($(SANITIZE),1)
  BUILD := build-asan
  CMAKE_FLAGS += -DMENAGERIE_SANITIZE=ON -DMENAGERIE_BENCH=OFF
endif
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench fuzz clean web web-serve web-test

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run.sh $(BUILD) $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Benchmarks measure a shipped build: Release, in a folder of their own.
BENCH_BUILD ?= build-bench
bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DMENAGERIE_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DMENAGERIE_FUZZ=ON -DMENAGERIE_TESTS=OFF -DMENAGERIE_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS)

# The browser build in build-web/ (its libraries are built once, into build-web/cache).
web: build
	@bash scripts/install-deps.sh web
	@bash scripts/web-build.sh $(BUILD)

WEB_PORT ?= 8080
web-serve: web
	python3 scripts/web-serve.py build-web $(WEB_PORT)

# Plays the page in headless Chromium by touch; screenshots go to build-web/test-shots/.
web-test: web
	@bash tests/web/run.sh build-web $(BUILD)/menagerie

clean:
	rm -rf build build-asan build-fuzz build-bench build-web

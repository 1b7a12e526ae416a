# Short commands over CMake: `make play` builds and starts the game, `make serve` the
# game in a browser, `make test` builds and runs every test.
BUILD ?= build
PLAY_DIR ?= play
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Under CI every compiler warning fails the build (g++ for the tests, clang for the
# fuzz targets); a player's own build only shows them.
ifeq ($(CI),true)
CMAKE_FLAGS += -DKUBO_WERROR=ON
endif

.PHONY: format format-check all deps configure build play play-build serve web-deps package package-check test test-unit test-sanitize test-fuzz fuzz-build fuzz bench bench-large bench-web clean

all: build

deps:
	@./scripts/install-deps.sh test

# The full build, tests included. A tree that a player's build configured without the
# tests gets them added here, so `make play` then `make test` needs no `make clean`.
configure: deps
	@if [ ! -f $(BUILD)/build.ninja ] || \
	    ! grep -qx 'KUBO_TESTS:BOOL=ON' $(BUILD)/CMakeCache.txt; then \
	  echo "cmake -S . -B $(BUILD) -G Ninja -DKUBO_TESTS=ON $(CMAKE_FLAGS)"; \
	  cmake -S . -B $(BUILD) -G Ninja -DKUBO_TESTS=ON $(CMAKE_FLAGS); \
	fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# A player's build: only the game, only the packages it needs, quietly. A tree that is
# configured already (with or without the tests) is kept as it is and only the game
# target is built in it.
PLAY_CMAKE_FLAGS = -DKUBO_TESTS=OFF -Wno-dev --log-level=WARNING
play-build:
	@./scripts/install-deps.sh play
	@[ -f $(BUILD)/build.ninja ] || \
	  cmake -S . -B $(BUILD) -G Ninja $(PLAY_CMAKE_FLAGS) $(CMAKE_FLAGS)
	@cmake --build $(BUILD) -j $(JOBS) --target kubolan

# Prepares the play directory with the shipped files (never overwriting the player's
# own) and starts the game there; the game is started by its full path, so any
# PLAY_DIR works.
play: play-build
	@./scripts/prepare-play-dir.sh $(PLAY_DIR)
	cd $(PLAY_DIR) && exec $(abspath $(BUILD))/kubolan KUBOLAN.CFG

# The game in a browser: the game built as for `make play`, the play directory prepared
# the same way, the browser front's packages installed (Node.js and npm ci in web/),
# then the server on 127.0.0.1:8080, which prints its address. SERVE_OPTIONS adds
# server options (`make serve SERVE_OPTIONS='--port 9000'`; node web/server.js --help).
SERVE_OPTIONS ?=
web-deps:
	@./scripts/install-deps.sh serve

serve: play-build web-deps
	@./scripts/prepare-play-dir.sh $(PLAY_DIR)
	exec node web/server.js --game $(abspath $(BUILD))/kubolan --dir $(PLAY_DIR) $(SERVE_OPTIONS)

# The Debian package (CPack), built in a tree of its own without the tests; the
# dependency computation needs dpkg-dev and file.
PACKAGE_BUILD ?= build-package
package:
	@./scripts/install-deps.sh package
	@[ -f $(PACKAGE_BUILD)/build.ninja ] || \
	  cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DKUBO_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB

# Runs lintian on the package (no error or warning allowed; no root needed), then
# installs it, checks the installed game (version, --setup, the title screen in tmux)
# and removes it again; that part needs root, and says so and skips otherwise.
package-check: package
	@./scripts/install-deps.sh package-check
	./scripts/check-package.sh $(PACKAGE_BUILD)

# The code's format (clang-format comes with the test packages), the tests, then the
# unit tests under the sanitizers, then a bounded fuzzing run, in this order even under
# make -j.
test:
	$(MAKE) deps
	$(MAKE) format-check
	$(MAKE) test-unit
	$(MAKE) test-sanitize
	$(MAKE) test-fuzz

test-unit: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Unit tests built with AddressSanitizer and UndefinedBehaviorSanitizer in a build dir of
# their own; the end-to-end scenarios (e2e.*) stay with the normal build.
ASAN_BUILD ?= build-asan
$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DKUBO_SANITIZE=ON $(CMAKE_FLAGS)

test-sanitize: $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) -E '^e2e\.'

# libFuzzer targets (fuzz/), built with clang; `make test` runs each FUZZ_SECONDS,
# `make fuzz` each FUZZ_LONG_SECONDS, going on from what earlier runs found.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 120
FUZZ_LONG_SECONDS ?= 300
$(FUZZ_BUILD)/build.ninja: | deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DKUBO_FUZZ=ON -DKUBO_TESTS=OFF \
	  -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS)

fuzz-build: $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# The bounded run of `make test` is the same on every machine: a fixed seed and a
# fixed number of inputs per target (FUZZ_SECONDS only caps a slow machine).
FUZZ_TEST_RUNS ?= 50000
FUZZ_TEST_SEED ?= 1
test-fuzz: fuzz-build
	FUZZ_RUNS=$(FUZZ_TEST_RUNS) FUZZ_SEED=$(FUZZ_TEST_SEED) \
	  ./fuzz/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz: fuzz-build
	./fuzz/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_LONG_SECONDS)

# The benchmarks (bench/), built as the game is, in a build dir of their own: terminal bytes
# against their floors and ncursesw on two terminal types, every frame replayed in a
# terminal model and in tmux, the time to the first frame, CPU per key, memory and stack
# over many games, and the peak memory of the real binary; one figure per line with its
# goal, then the table of goals.
BENCH_BUILD ?= build-bench
$(BENCH_BUILD)/build.ninja: | deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DKUBO_BENCH=ON -DKUBO_TESTS=OFF \
	  $(CMAKE_FLAGS)

bench: $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	./$(BENCH_BUILD)/kubolan_bench
	./bench/peak_rss.sh $(BENCH_BUILD)/kubolan

# A save and a resume on an index of 1,000,000 entries, each with its save file: a
# minute or more to make the directory, and about 1 GB of disk while it runs.
bench-large: $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	./$(BENCH_BUILD)/kubolan_bench --large

# Many games at once through the browser front's server, driven by scripted WebSocket
# clients: key-to-echo latency, the server's CPU and memory per game, the games' own
# memory, and the bytes of a whole game against the same game on a pseudo-terminal.
# BENCH_WEB_OPTIONS passes options to the bench (node web/bench/web_bench.js --help).
BENCH_WEB_OPTIONS ?=
bench-web: play-build web-deps
	node web/bench/web_bench.js --game $(abspath $(BUILD))/kubolan $(BENCH_WEB_OPTIONS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) $(PACKAGE_BUILD)

# The code follows .clang-format: `make format` applies it, `make format-check` lists
# the files that differ.
FORMAT_FILES = $(shell git ls-files '*.cpp' '*.h')
format:
	clang-format -i $(FORMAT_FILES)

format-check:
	@clang-format --dry-run --Werror $(FORMAT_FILES)

# Short commands over CMake: `make play` builds and starts the game, `make serve` the
# game in a browser, `make test` builds and runs every test. Each works in a build tree
# that CMakePresets.json names (default, tests, asan, fuzz, bench, package) and first
# installs the Debian packages that its own work needs, and no others
# (scripts/install-deps.sh PROFILE): plain `make` builds the game alone.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

# The trees of CMakePresets.json. BUILD, the game's tree, may be another directory.
BUILD ?= build
TEST_BUILD := build-tests
ASAN_BUILD := build-asan
FUZZ_BUILD := build-fuzz
BENCH_BUILD := build-bench
PACKAGE_BUILD := build-package

# $(call configure,PRESET,TREE): a tree without its build.ninja, or one configured
# from its preset before CMakePresets.json last changed (TREE/preset.stamp), is
# configured from its preset. Under CI every compiler warning fails the build (g++ and
# clang alike), so a tree configured before without -DKUBO_WERROR=ON gets it; a
# player's own build only shows the warnings. Otherwise the tree is kept as it is, and
# CMake itself configures it again when a CMakeLists.txt or ladder.txt changes.
define configure
	@if [ ! -f $(2)/build.ninja ] || [ CMakePresets.json -nt $(2)/preset.stamp ]; then \
	  echo "$(strip cmake --preset $(1) $(WERROR_FLAG) $(CMAKE_FLAGS))"; \
	  cmake --preset $(1) $(WERROR_FLAG) $(CMAKE_FLAGS) && touch $(2)/preset.stamp; \
	fi
	$(call werror,$(2))
endef
ifeq ($(CI),true)
WERROR_FLAG := -DKUBO_WERROR=ON
define werror
	@grep -qx 'KUBO_WERROR:BOOL=ON' $(1)/CMakeCache.txt || \
	  { echo "cmake -S . -B $(1) -DKUBO_WERROR=ON"; cmake -S . -B $(1) -DKUBO_WERROR=ON; }
endef
endif

.PHONY: all format format-check deps configure build play play-configure play-build \
  serve web-deps package package-check test test-unit test-sanitize test-fuzz \
  fuzz-build fuzz bench-build bench bench-large bench-web clean

# The game alone, with the manual page and changelog as the package ships them.
all: play-configure
	@cmake --build $(BUILD) -j $(JOBS)

# A player's build: only the game, only the packages it needs, quietly. The default
# preset configures a new tree; a tree that is there already (BUILD=DIR may name any,
# the tests' too) is kept as it is and only the game is built in it.
play-configure:
	@./scripts/install-deps.sh play
	@if [ ! -f $(BUILD)/build.ninja ]; then \
	  cmake --preset default -B $(BUILD) -Wno-dev --log-level=WARNING $(WERROR_FLAG) \
	    $(CMAKE_FLAGS) >/dev/null; \
	fi
	$(call werror,$(BUILD))

play-build: play-configure
	@cmake --build $(BUILD) -j $(JOBS) --target kubolan

# Prepares the play directory with the shipped files (never overwriting the player's
# own) and starts the game there; the game is started by its full path, so any
# PLAY_DIR works.
PLAY_DIR ?= play
play: play-build
	@./scripts/prepare-play-dir.sh $(PLAY_DIR)
	cd $(PLAY_DIR) && exec $(abspath $(BUILD))/kubolan KUBOLAN.CFG

# The game in a browser: the game built as for `make play`, the play directory prepared
# the same way, the server's packages installed (Node.js, and npm ci in web/ without
# the browser tests' packages), then the server on 127.0.0.1:8080, which prints its
# address. SERVE_OPTIONS adds server options (`make serve SERVE_OPTIONS='--port 9000'`;
# node web/server.js --help).
SERVE_OPTIONS ?=
web-deps:
	@./scripts/install-deps.sh serve

serve: play-build web-deps
	@./scripts/prepare-play-dir.sh $(PLAY_DIR)
	exec node web/server.js --game $(abspath $(BUILD))/kubolan --dir $(PLAY_DIR) $(SERVE_OPTIONS)

# The Debian package (CPack), built in a tree of its own without the tests; the
# dependency computation needs dpkg-dev and file.
package:
	@./scripts/install-deps.sh package
	$(call configure,package,$(PACKAGE_BUILD))
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB

# Runs lintian on the package (no error or warning allowed; no root needed), then
# installs it, checks the installed game (version, --setup, the title screen in tmux)
# and removes it again; that part needs root, and says so and skips otherwise.
package-check: package
	@./scripts/install-deps.sh package-check
	./scripts/check-package.sh $(PACKAGE_BUILD)

# The test tools: GoogleTest, tmux, chromium, clang and its fuzzing runtime, clang-format.
deps:
	@./scripts/install-deps.sh test

# The game and every test, in the tests' tree.
configure: deps
	$(call configure,tests,$(TEST_BUILD))

build: configure
	cmake --build --preset tests -j $(JOBS)

# The code's format, the tests, then the unit tests under the sanitizers, then a
# bounded fuzzing run, in this order even under make -j.
test:
	$(MAKE) deps
	$(MAKE) format-check
	$(MAKE) test-unit
	$(MAKE) test-sanitize
	$(MAKE) test-fuzz

test-unit: build
	ctest --preset tests -j $(JOBS)

# Unit tests built with AddressSanitizer and UndefinedBehaviorSanitizer in a tree of
# their own; the end-to-end scenarios (e2e.*) run in the tests' tree only (the asan
# test preset leaves them out and sets the sanitizers' options).
test-sanitize: deps
	$(call configure,asan,$(ASAN_BUILD))
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# libFuzzer targets (fuzz/), built with clang; `make test` runs each FUZZ_SECONDS,
# `make fuzz` each FUZZ_LONG_SECONDS, going on from what earlier runs found.
FUZZ_SECONDS ?= 120
FUZZ_LONG_SECONDS ?= 300
fuzz-build:
	@./scripts/install-deps.sh fuzz
	$(call configure,fuzz,$(FUZZ_BUILD))
	cmake --build --preset fuzz -j $(JOBS)

# The bounded run of `make test` is the same on every machine: a fixed seed and a
# fixed number of inputs per target (FUZZ_SECONDS only caps a slow machine).
FUZZ_TEST_RUNS ?= 50000
FUZZ_TEST_SEED ?= 1
test-fuzz: fuzz-build
	FUZZ_RUNS=$(FUZZ_TEST_RUNS) FUZZ_SEED=$(FUZZ_TEST_SEED) \
	  ./fuzz/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz: fuzz-build
	./fuzz/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_LONG_SECONDS)

# The benchmarks (bench/), built as the game is, in a tree of their own: terminal bytes
# against their floors and ncursesw on two terminal types, every frame replayed in a
# terminal model and in tmux, the time to the first frame, CPU per key, memory and stack
# over many games, and the peak memory of the real binary; one figure per line with its
# goal, then the table of goals.
bench-build:
	@./scripts/install-deps.sh bench
	$(call configure,bench,$(BENCH_BUILD))
	cmake --build --preset bench -j $(JOBS)

bench: bench-build
	./$(BENCH_BUILD)/kubolan_bench
	./bench/peak_rss.sh $(BENCH_BUILD)/kubolan

# A save and a resume on an index of 1,000,000 entries, each with its save file: a
# minute or more to make the directory, and about 1 GB of disk while it runs.
bench-large: bench-build
	./$(BENCH_BUILD)/kubolan_bench --large

# Many games at once through the browser front's server, driven by scripted WebSocket
# clients: key-to-echo latency, the server's CPU and memory per game, the games' own
# memory, and the bytes of a whole game against the same game on a pseudo-terminal.
# BENCH_WEB_OPTIONS passes options to the bench (node web/bench/web_bench.js --help).
BENCH_WEB_OPTIONS ?=
bench-web: play-build web-deps
	node web/bench/web_bench.js --game $(abspath $(BUILD))/kubolan $(BENCH_WEB_OPTIONS)

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) $(PACKAGE_BUILD)

# The code follows .clang-format: `make format` applies it, `make format-check` lists
# the files that differ.
FORMAT_FILES = $(shell git ls-files '*.cpp' '*.h')
format:
	clang-format -i $(FORMAT_FILES)

format-check:
	@clang-format --dry-run --Werror $(FORMAT_FILES)

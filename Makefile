# Short commands over CMake: `make play` builds and starts the game, `make test`
# builds and runs every test.
BUILD ?= build
PLAY_DIR ?= play
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build play test clean

all: build

deps:
	@./scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Prepares the play directory with the shipped files (never overwriting the player's
# own) and starts the game there.
play: build
	@./scripts/prepare-play-dir.sh $(PLAY_DIR)
	cd $(PLAY_DIR) && exec ../$(BUILD)/kubolan KUBOLAN.CFG

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)

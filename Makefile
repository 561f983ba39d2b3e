# make run   installs what is missing, builds, and starts Lullopy in its window
# make test  installs what is missing, builds, and runs every test
PRESET ?= default
BUILD := build/$(PRESET)

.PHONY: all deps configure build run test clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@test -f $(BUILD)/CMakeCache.txt || cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

run: build
	cd $(BUILD)/stage && ./lullopy

test: build
	ctest --preset $(PRESET)

clean:
	rm -rf build

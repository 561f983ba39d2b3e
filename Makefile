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

# make package builds the Debian package, $(BUILD)/lullopy_*.deb;
# make video SONG=HICKORY makes a sing-along video of one song (a menu key or
# name; JACKJILL when not given) as $(BUILD)/SONG.mp4.
SONG ?= JACKJILL

.PHONY: package video

package: build
	cmake --build --preset $(PRESET) --target package

video: build
	LULLOPY_SIM=$(BUILD)/stage/lullopy-sim scripts/make-video.sh '$(SONG)' '$(BUILD)/$(SONG).mp4'

# The web version: make web builds the page into build/web/site (from the
# native stage, whose pictures and clips are made by native tools);
# make web-serve serves it on http://localhost:8080/; make web-test runs its
# browser test (also part of make test).
WEB_BUILD := build/web

.PHONY: web web-serve web-test

web: build
	scripts/web-build.sh $(BUILD) $(WEB_BUILD)

web-serve: web
	node web/serve.mjs $(WEB_BUILD)/site 8080

web-test: build
	scripts/web-test.sh $(BUILD) $(WEB_BUILD)

# make bench  builds and runs the benchmarks (drawing operations, whole songs)
.PHONY: bench
bench: build
	$(BUILD)/bench/lullopy_bench

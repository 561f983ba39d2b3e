# make run   installs what is missing for the program, builds, and starts Lullopy
# make test  installs what is missing for the tests too, builds, and runs every test
PRESET ?= default
BUILD := build/$(PRESET)

.PHONY: all deps test-deps configure build run test clean

all: build

# Running needs the build's packages; the tests need more (Xvfb, ffmpeg,
# emscripten, chromium ...).
deps:
	@scripts/install-deps.sh run

test-deps:
	@scripts/install-deps.sh test

configure: deps
	@test -f $(BUILD)/CMakeCache.txt || cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

# Quitting (q, Esc, closing the window) ends the program with status 1: for
# make that is a normal end, not a failure.
run: build
	cd $(BUILD)/stage && { ./lullopy || [ $$? -eq 1 ]; }

test: test-deps build
	ctest --preset $(PRESET)

clean:
	rm -rf build

# make package builds the Debian package, $(BUILD)/lullopy_*.deb;
# make video SONG=HICKORY makes a sing-along video of one song (a menu key or
# name; JACKJILL when not given) as $(BUILD)/SONG.mp4.
SONG ?= JACKJILL

.PHONY: package video

package: test-deps build
	cmake --build --preset $(PRESET) --target package

video: test-deps build
	LULLOPY_SIM=$(BUILD)/stage/lullopy-sim scripts/make-video.sh '$(SONG)' '$(BUILD)/$(SONG).mp4'

# The web version: make web builds the page into build/web/site (from the
# native stage, whose pictures and clips are made by native tools);
# make web-serve serves it on http://localhost:8080/; make web-test runs its
# browser test (also part of make test).
WEB_BUILD := build/web

.PHONY: web web-serve web-test

web: test-deps build
	scripts/web-build.sh $(BUILD) $(WEB_BUILD)

web-serve: web
	node web/serve.mjs $(WEB_BUILD)/site 8080

web-test: test-deps build
	scripts/web-test.sh $(BUILD) $(WEB_BUILD)

# make bench  builds and runs the benchmarks (drawing operations, whole songs)
.PHONY: bench
bench: test-deps build
	$(BUILD)/bench/lullopy_bench

# Hexhold: `make play` sets up, builds and runs the game, `make test` sets up and runs every check.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/sanitize
CLANG_DIR := build/clang
# Clang 16 or later: libstdc++'s std::source_location needs a builtin that clang 14 lacks.
CLANG_CXX ?= $(shell command -v clang++-16 || echo clang++)
CLANG_CC ?= $(shell command -v clang-16 || echo clang)
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 60
# Every build's objects come from the machine's ccache whichever clone compiles them (a fresh CI
# clone included): paths under the clone are hashed relative to it, and an object with debug
# information is not tied to the folder it was first built in (it names that folder's sources).
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1

WEB_BUILD_DIR := build/web-build
# The native build whose synthesised sounds the page bundles (any configured build folder).
WEB_SOUNDS_DIR ?= $(RELEASE_DIR)

.PHONY: play test bench setup release release-config sanitize clang format format-check clean package web web-config web-test web-suites

setup:
	@scripts/setup

release-config: setup
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

release: release-config
	cmake --build $(RELEASE_DIR) -j $(JOBS)

# Only the game and what it needs (its synthesised sounds): no tests, no benchmarks.
play: release-config
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target hexhold
	@scripts/play $(RELEASE_DIR)/app/hexhold

# The tests and the benchmarks, built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: setup
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHEXHOLD_SANITIZE=ON -DHEXHOLD_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(TEST_DIR) -j $(JOBS)

# The tests once more, built by clang and optimised: code that only GCC reads as meant, and
# tests that pass only as slowly as the sanitizers make the game run, fail here. What a phone's
# toolchain builds (engine, game, the program without its desktop client) and its tests; no
# benchmarks.
clang: setup
	cmake -S . -B $(CLANG_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=$(CLANG_CXX) \
	  -DCMAKE_C_COMPILER=$(CLANG_CC) -DHEXHOLD_BENCH=OFF -DHEXHOLD_CLIENT=OFF $(CMAKE_FLAGS)
	cmake --build $(CLANG_DIR) -j $(JOBS)

# The look of the sources, every test (sanitized, then by clang and optimised, without the
# desktop client's), each benchmark once, each fuzz target for a minute.
test: format-check sanitize clang
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600
	cd $(CLANG_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600
	scripts/bench $(TEST_DIR) --smoke
	FUZZ_BUILD_JOBS=$(JOBS) FUZZ_PARALLEL=$(JOBS) scripts/fuzz --all $(FUZZ_SECONDS)
	$(MAKE) --no-print-directory web-test web-suites WEB_SOUNDS_DIR=$(TEST_DIR)

# The Debian package of a release build (build/release/hexhold_VERSION_ARCH.deb); it installs with
# `sudo apt-get install ./build/release/hexhold_*.deb`.
package: release-config
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target hexhold
	cd $(RELEASE_DIR) && cpack -G DEB

# The game for browsers: a static folder, build/web/, that any web server can host
# (scripts/serve-web serves it here). Its objects are cached by ccache like the others (above);
# its libraries are built once into the user's cache (scripts/web-deps --root), for every clone
# on the machine.
web-config: setup
	@test -f $(WEB_SOUNDS_DIR)/build.ninja || $(MAKE) --no-print-directory release-config
	cmake --build $(WEB_SOUNDS_DIR) -j $(JOBS) --target hexhold_sounds
	scripts/web-deps $(JOBS)
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DHEXHOLD_TESTS=ON -DHEXHOLD_BENCH=OFF -DHEXHOLD_CLIENT=OFF \
	  -DHEXHOLD_WEB_SOUNDS=$(CURDIR)/$(WEB_SOUNDS_DIR)/assets \
	  -DHEXHOLD_WEB_DEPS=$$(scripts/web-deps --root)/prefix $(CMAKE_FLAGS) >/dev/null

web: web-config
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD_DIR) -j $(JOBS) --target hexhold_web
	@echo "web: the page is in build/web/ (scripts/serve-web serves it)"

# The page in headless Chromium, played by touch at a phone's size upright and turned
# (tests/web/page.test.js; its screenshots go to build/web-test/).
web-test: web
	node --test --test-concurrency=1 tests/web/

# The engine's and the game's suites compiled to wasm and run under node (the browser's build of
# the same code). Left out there: the death tests, since a wasm program cannot fork a child to die.
WEB_SUITES_SKIP := RefDeathTest.*:SceneDestruction.FlushingDuringAFrameIsRefused
web-suites: web-config
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD_DIR) -j $(JOBS) --target engine_tests game_tests
	cd $(WEB_BUILD_DIR)/tests && for suite in engine_tests game_tests; do \
	  node --no-experimental-fetch --stack-size=8000 $$suite.js --gtest_brief=1 \
	    --gtest_filter=-$(WEB_SUITES_SKIP) || exit 1; done

bench: release
	@scripts/bench $(RELEASE_DIR)

format-check: setup
	@scripts/format --check

format:
	@scripts/format

clean:
	rm -rf build

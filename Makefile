# Hexhold: `make play` sets up and runs the game, `make test` sets up and runs every test.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/sanitize
CMAKE_FLAGS ?=

.PHONY: play test bench setup release sanitize format clean

setup:
	@scripts/setup

release: setup
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(RELEASE_DIR) -j $(JOBS)

sanitize: setup
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHEXHOLD_SANITIZE=ON -DHEXHOLD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(TEST_DIR) -j $(JOBS)

play: release
	@scripts/play $(RELEASE_DIR)/app/hexhold

test: sanitize
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: release
	@scripts/bench $(RELEASE_DIR)

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build

# Wraps CMake: every target installs missing Debian packages first, then configures the build.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build test bench run clean

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	cmake --build $(BUILD_DIR)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: configure
	cmake --build $(BUILD_DIR) --target velmora_bench
	$(BUILD_DIR)/bench/velmora_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true $(BENCH_ARGS)

# The window program; without a display, the default surface drawn to a PNG instead.
run: configure
	@cmake --build $(BUILD_DIR) --target velmora velmora-render
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD_DIR)/app/velmora; \
	else \
	  echo "No display: drawing the default surface to $(BUILD_DIR)/velmora.png with velmora-render instead."; \
	  $(BUILD_DIR)/app/velmora-render -o $(BUILD_DIR)/velmora.png; \
	fi

clean:
	rm -rf $(BUILD_DIR)

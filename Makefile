# Set-up and build entry points. Each target installs what is missing first.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
CMAKE_GEN = -G Ninja
RELEASE = -DCMAKE_BUILD_TYPE=Release
FUZZ = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSV_FUZZ=ON -DSV_SANITIZE=ON
# Every object file of a configured build folder, compiled without linking.
compile-objects = ninja -C $(1) -j $(JOBS) $$(ninja -C $(1) -t targets all | sed -n 's/: CXX_COMPILER__.*//p')

.PHONY: deps run test check-builds bench fuzz build-debug build-release clean

deps:
	@scripts/install-deps

build-release: deps
	cmake -S . -B build/release $(CMAKE_GEN) $(RELEASE) -DSV_TESTS=OFF
	cmake --build build/release -j $(JOBS)

build-debug: deps
	cmake -S . -B build/debug $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DSV_SANITIZE=ON -DSV_BENCH=OFF -DSV_WERROR=ON
	cmake --build build/debug -j $(JOBS)

run: build-release
	./build/release/src/sonvela

# One pass with each executable's tests in random order first, then ctest (one test a process).
test: build-debug
	scripts/run-shuffled build/debug/tests
	cd build/debug && ctest --output-on-failure -j $(JOBS) --timeout 600

# The other builds fail on no warning: a packager's Release build with the tests (gcc's optimiser warns of
# what a Debug build does not see) and `make fuzz` (clang) are compiled here without linking, every warning
# an error, so CI sees a warning before anyone else's build shows it.
check-builds: deps
	cmake -S . -B build/check-release $(CMAKE_GEN) $(RELEASE) -DSV_WERROR=ON
	$(call compile-objects,build/check-release)
	CXX=clang++ cmake -S . -B build/check-fuzz $(CMAKE_GEN) $(FUZZ) -DSV_WERROR=ON
	$(call compile-objects,build/check-fuzz)

# Every benchmark runs; one that misses its figure is named at the end.
bench: build-release
	@missed=""; for b in build/release/bench/*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then echo "== $$(basename $$b)"; "$$b" || missed="$$missed $$(basename $$b)"; fi; \
	done; if [ -n "$$missed" ]; then echo "Missed their figures:$$missed"; exit 1; fi

fuzz: deps
	CXX=clang++ cmake -S . -B build/fuzz $(CMAKE_GEN) $(FUZZ)
	cmake --build build/fuzz -j $(JOBS)
	@for f in build/fuzz/fuzz/fuzz_*; do \
	  name=$$(basename $$f | sed 's/^fuzz_//'); \
	  mkdir -p build/fuzz/corpus/$$name; \
	  echo "== $$name for $(FUZZ_SECONDS) s"; \
	  "$$f" -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	        build/fuzz/corpus/$$name fuzz/corpus/$$name || exit 1; \
	done

clean:
	rm -rf build

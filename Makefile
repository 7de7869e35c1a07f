BUILD ?= build
WINDOWS_BUILD ?= build-windows
# More options for the builds' CMake, e.g. -DBUILD_TESTING=OFF.
CMAKE_OPTIONS ?=
ARM64_BUILD ?= build-arm64
MAKEFLAGS += --no-print-directory

.PHONY: deps build windows arm64 run test check bench fuzz clean dist

# What the goals asked for need, installed with apt, or else looked for.
deps:
	@sh scripts/install-deps $(MAKECMDGOALS)

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_OPTIONS) >/dev/null
	@cmake --build $(BUILD) -j2

# The Windows program, cross-built: $(WINDOWS_BUILD)/Quorindel.exe. Its tests
# under Wine use tools of the Linux build in $(BUILD).
windows: deps
	@[ -f $(WINDOWS_BUILD)/CMakeCache.txt ] || cmake -S . -B $(WINDOWS_BUILD) \
		-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DNATIVE_BUILD=$(abspath $(BUILD)) $(CMAKE_OPTIONS) >/dev/null
	@cmake --build $(WINDOWS_BUILD) -j2

# The Linux program for arm64, cross-built against Debian's arm64 packages
# unpacked into $(ARM64_BUILD)/sysroot; its tests run under qemu-aarch64 and
# use tools of the native build in $(BUILD).
arm64: deps
	@sh scripts/arm64-sysroot $(ARM64_BUILD)/sysroot
	@[ -f $(ARM64_BUILD)/CMakeCache.txt ] || cmake -S . -B $(ARM64_BUILD) \
		-DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_SYSROOT=$(abspath $(ARM64_BUILD)/sysroot/root) -DNATIVE_BUILD=$(abspath $(BUILD)) \
		$(CMAKE_OPTIONS) >/dev/null
	@cmake --build $(ARM64_BUILD) -j2

run: build
	@$(BUILD)/Quorindel

# The reproducibility test, long and at low priority, runs beside the suites
# of every build, not only the first; its output comes at the end.
test: build windows arm64
	@(cd $(BUILD) && ctest --output-on-failure -R '^packaging\.reproducible$$' >reproducible.log 2>&1) & \
	reproducible=$$!; failed=; \
	(cd $(BUILD) && ctest --output-on-failure -j2 -E '^packaging\.reproducible$$') || failed=1; \
	(cd $(WINDOWS_BUILD) && ctest --output-on-failure -j2) || failed=1; \
	(cd $(ARM64_BUILD) && ctest --output-on-failure -j2) || failed=1; \
	wait $$reproducible || failed=1; \
	cat $(BUILD)/reproducible.log; [ -z "$$failed" ]

# For quick work: the Linux build's unit and end-to-end tests, without the
# package tests, the fuzzing and the second runs under valgrind.
check: build
	@cd $(BUILD) && ctest --output-on-failure -j2 -E '^(packaging\.|input_fuzz$$)|\.valgrind$$'

bench: build
	@for b in $(BUILD)/bench/*_bench; do $$b --benchmark_repetitions=10 --benchmark_report_aggregates_only=true; done

# The downloads, in dist/: the Linux archive and the Debian package for
# x86-64 and arm64, and the Windows zip, with their SHA256SUMS.
dist: build windows arm64
	@rm -rf dist
	@for b in $(BUILD) $(WINDOWS_BUILD) $(ARM64_BUILD); do \
		(cd $$b && cpack -D CPACK_OUTPUT_FILE_PREFIX="$(CURDIR)/dist" >/dev/null) || exit 1; done
	@rm -f dist/*.json  # what CPack tells of the packages, no download
	@cd dist && sha256sum -- * > SHA256SUMS
	@ls -l dist

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD) $(ARM64_BUILD) dist

# The source data scanner under libFuzzer; FUZZ_SECONDS=0 runs until stopped.
FUZZ_SECONDS ?= 60
fuzz: deps
	@sh fuzz/run-fuzz $(BUILD)/fuzz $(FUZZ_SECONDS)

BUILD ?= build
WINDOWS_BUILD ?= build-windows
# More options for the builds' CMake, e.g. -DBUILD_TESTING=OFF.
CMAKE_OPTIONS ?=
ARM64_BUILD ?= build-arm64
WEB_BUILD ?= build-web
# Where make run-web serves the site.
WEB_PORT ?= 8000
MAKEFLAGS += --no-print-directory
.DEFAULT_GOAL := build

.PHONY: deps build windows arm64 web run run-web test check bench fuzz clean dist

# What the goals asked for need, installed with apt, or else looked for.
deps:
	@sh scripts/install-deps $(or $(MAKECMDGOALS),$(.DEFAULT_GOAL))

# TEXT as one word for the shell, whatever it holds: a path's $, & or '.
quote = '$(subst ','\'',$(1))'

# $(call cmake_build,FOLDER,OPTIONS[,PREFIX]) configures FOLDER with CMake
# and OPTIONS, run through PREFIX (e.g. emcmake) if given, and builds it.
# Configuring each time finds what was installed since; CMake rewrites only
# what changed, so nothing is rebuilt for it. Options unlike the last ones
# configure afresh, so that one left out is gone too.
define cmake_build
	@options=$(call quote,$(strip $(3) $(2) $(CMAKE_OPTIONS))); \
	[ "$$options" = "$$(cat "$(1)/make-options" 2>/dev/null)" ] && fresh= || fresh=--fresh; \
	rm -f "$(1)/make-options"; \
	$(3) cmake $$fresh -S . -B "$(1)" -DCMAKE_BUILD_TYPE=RelWithDebInfo $(2) $(CMAKE_OPTIONS) >/dev/null && \
	printf '%s\n' "$$options" > "$(1)/make-options"
	@cmake --build "$(1)" -j2
endef

build: deps
	$(call cmake_build,$(BUILD))

# The Windows program, cross-built: $(WINDOWS_BUILD)/Quorindel.exe. Its icon
# comes from the Linux build in $(BUILD), as do tools of its tests under Wine.
windows: deps build
	$(call cmake_build,$(WINDOWS_BUILD),-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
		$(call quote,-DNATIVE_BUILD=$(abspath $(BUILD))))

# The Linux program for arm64, cross-built against Debian's arm64 packages
# unpacked into $(ARM64_BUILD)/sysroot; its tests run under qemu-aarch64 and
# use tools of the native build in $(BUILD).
arm64: deps build
	@sh scripts/arm64-sysroot "$(ARM64_BUILD)/sysroot"
	$(call cmake_build,$(ARM64_BUILD),-DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
		$(call quote,-DCMAKE_SYSROOT=$(abspath $(ARM64_BUILD)/sysroot/root)) \
		$(call quote,-DNATIVE_BUILD=$(abspath $(BUILD))))

# The program for browsers, built with Emscripten: its site in
# $(WEB_BUILD)/site, its unit suites run by node. Its icons come from the
# Linux build's write-icon.
web: deps build
	$(call cmake_build,$(WEB_BUILD),-DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake -DCMAKE_BUILD_TYPE=Release \
		$(call quote,-DNATIVE_BUILD=$(abspath $(BUILD))))

run: build
	@"$(BUILD)/Quorindel"

# The site served to this machine alone, as a browser must have it: over HTTP.
run-web: web
	@echo "Quorindel in the browser: http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C ends)"
	@/usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$(WEB_BUILD)/site" $(WEB_PORT) >/dev/null

# The reproducibility test, long and at low priority, runs beside the suites
# of every build, not only the first; its output comes at the end.
test: build windows arm64 web
	@(cd "$(BUILD)" && ctest --output-on-failure -L '^reproducible$$' >reproducible.log 2>&1) & \
	reproducible=$$!; failed=; \
	(cd "$(BUILD)" && ctest --output-on-failure -j2 -LE '^reproducible$$') || failed=1; \
	(cd "$(WINDOWS_BUILD)" && ctest --output-on-failure -j2) || failed=1; \
	(cd "$(ARM64_BUILD)" && ctest --output-on-failure -j2) || failed=1; \
	(cd "$(WEB_BUILD)" && ctest --output-on-failure -j2) || failed=1; \
	wait $$reproducible || failed=1; \
	cat "$(BUILD)/reproducible.log"; [ -z "$$failed" ]

# For quick work: the Linux build's unit, end-to-end and scripts' tests, by
# their labels: without the package tests, the fuzzing and the second runs
# under valgrind.
check: build
	@cd "$(BUILD)" && ctest --output-on-failure -j2 -L '^(unit|e2e|scripts)$$'

bench: build
	@for b in "$(BUILD)"/bench/*_bench; do "$$b" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true; done

# The downloads, in dist/: the Linux archive and the Debian package for
# x86-64 and arm64, the Windows zip and the web site's zip, with their
# SHA256SUMS.
dist: build windows arm64 web
	@rm -rf dist
	@for b in "$(BUILD)" "$(WINDOWS_BUILD)" "$(ARM64_BUILD)" "$(WEB_BUILD)"; do \
		(cd "$$b" && cpack -D $(call quote,CPACK_OUTPUT_FILE_PREFIX=$(CURDIR)/dist) >/dev/null) || exit 1; done
	@rm -f dist/*.json  # what CPack tells of the packages, no download
	@cd dist && sha256sum -- * > SHA256SUMS
	@ls -l dist

clean:
	rm -rf "$(BUILD)" "$(WINDOWS_BUILD)" "$(ARM64_BUILD)" "$(WEB_BUILD)" dist

# The source data scanner under libFuzzer; FUZZ_SECONDS=0 runs until stopped.
FUZZ_SECONDS ?= 60
fuzz: deps
	@sh fuzz/run-fuzz "$(BUILD)/fuzz" $(FUZZ_SECONDS)

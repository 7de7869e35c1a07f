BUILD ?= build
MAKEFLAGS += --no-print-directory

.PHONY: deps build run test bench fuzz clean

deps:
	@sh scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j2

run: build
	@$(BUILD)/Quorindel

test: build
	@cd $(BUILD) && ctest --output-on-failure -j2

bench: build
	@for b in $(BUILD)/bench/*_bench; do $$b --benchmark_repetitions=10 --benchmark_report_aggregates_only=true; done

clean:
	rm -rf $(BUILD)

# The source data scanner under libFuzzer; FUZZ_SECONDS=0 runs until stopped.
FUZZ_SECONDS ?= 60
fuzz: deps
	@sh fuzz/run-fuzz $(BUILD)/fuzz $(FUZZ_SECONDS)

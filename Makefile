# The two everyday commands: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test bench build deps editor package clean

deps:
	@./scripts/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Starts quizrun on the demo bank, in the demo working folder.
run: build
	cd $(BUILD)/demo && ../src/ui/quizrun

# Starts quizedit on the demo bank.
editor: build
	cd $(BUILD)/demo && ../src/ui/quizedit

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 600

# A Debian package of both programs (build/quiztrainer_VERSION_ARCH.deb).
package: build
	cd $(BUILD) && cpack -G DEB

bench: build
	$(BUILD)/quiz_bench

clean:
	rm -rf $(BUILD)

# Builds the fuzz targets with clang in build-fuzz and runs each for FUZZ_SECONDS
# (default 60) on its corpus in tests/fuzz/corpus; non-zero exit on any fault.
.PHONY: fuzz
fuzz: deps
	FUZZ_SECONDS=$(or $(FUZZ_SECONDS),60) ./tests/fuzz/run.sh

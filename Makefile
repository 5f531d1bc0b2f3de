# The two entry points: `make run` builds and starts the application, `make test` builds and runs
# every test and a smoke run of every benchmark. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test deps build clean

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/src/app/tarvolind ]; then exec $(BUILD)/src/app/tarvolind; \
	else echo "Tarvolind is built, but the application entry is not part of this build yet: nothing to start."; fi

test: build
	@scripts/test-all $(BUILD)

clean:
	rm -rf $(BUILD) build-*

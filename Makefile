# The two everyday commands: `make run` starts Brassleaf, `make test` builds and runs every test.
BUILD ?= build
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DBRASSLEAF_WERROR=ON
endif

.PHONY: all setup build run test install uninstall sanitize fuzz bench clean

all: build

setup:
	@bash scripts/setup

$(BUILD)/build.ninja:
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: setup $(BUILD)/build.ninja
	@cmake $(CMAKE_FLAGS) $(BUILD) >/dev/null
	@cmake --build $(BUILD)

run: build
	@bash scripts/run "$(BUILD)"

test: build
	@cd $(BUILD) && ctest --output-on-failure --timeout 120 -j2

# The programs, the help, the desktop's menu entry and icon and the manual pages, under PREFIX
# (and DESTDIR, for a staged install); `make uninstall` with the same PREFIX removes them.
PREFIX ?= $(HOME)/.local
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip >/dev/null
	@echo "Brassleaf is installed in $(DESTDIR)$(PREFIX): start it from the desktop's menu, or as brassleaf."

uninstall: build
	@DESTDIR="$(DESTDIR)" bash scripts/uninstall $(BUILD) "$(PREFIX)"

# The same tests under the address and undefined-behaviour sanitizers.
sanitize: setup
	@cmake -S . -B $(BUILD)-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRASSLEAF_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD)-sanitize
	@cd $(BUILD)-sanitize && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure --timeout 120 -j2

# The fuzz targets, each for FUZZ_SECONDS with FUZZ_JOBS workers on one corpus (built with
# clang, under the sanitizers).
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
fuzz: setup
	@FUZZ_JOBS=$(FUZZ_JOBS) bash scripts/fuzz $(FUZZ_SECONDS) $(BUILD)-fuzz

bench: build
	@bash scripts/bench "$(BUILD)"

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-fuzz

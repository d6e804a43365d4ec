# The two commands of the README, plus helpers. Each installs what is missing first.
.PHONY: run test bench fuzz deps format clean netlink netlink-table

JOBS ?= $(shell nproc)
# The game benchmarks step the real game: no window, no sound device.
HEADLESS = SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null DELVANIX_HEADLESS=1

deps:
	@bash scripts/install-deps

run: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	./build/release/app/delvanix $(ARGS)

# Two builds: the sanitizer build and the optimised one of the game's logic suites
# (tests/CMakeLists.txt says which); one ctest run runs the tests of both.
test: deps
	cmake --preset test
	cmake --preset test-logic
	cmake --build --preset test -j $(JOBS)
	cmake --build --preset test-logic -j $(JOBS)
	ctest --preset test -j $(JOBS)

bench: deps
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	$(HEADLESS) ./build/bench/bench/delvanix-bench
	./build/bench/bench/delvanix-vm-compare

# Every fuzz target for FUZZ_RUNS runs or FUZZ_SECONDS seconds each, whichever ends first;
# FUZZ_TARGETS picks some (names without the fuzz_ prefix). Prints the table of the run.
FUZZ_RUNS ?= 1000000
FUZZ_SECONDS ?= 1800
FUZZ_TARGETS ?=
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	$(HEADLESS) FUZZ_RUNS=$(FUZZ_RUNS) FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run build/fuzz/fuzz $(FUZZ_TARGETS)

# Netplay over a real link between two network namespaces (root): the test's case
# (80 ms +- 20, 1% loss, 30 s), and the whole table of links and delays with the release program.
netlink: deps
	cmake --preset test-logic
	cmake --build --preset test-logic -j $(JOBS)
	cd build/test-logic/tests && ./delvanix-logic-tests --gtest_filter='NetplayLink.*'

NETLINK_SECONDS ?= 75
netlink-table: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	tools/netlink/netlink_table build/release/app/delvanix build/netlink $(NETLINK_SECONDS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build

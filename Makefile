# make run    set up, build, write the default data and start Avimber
# make test   set up, build with AddressSanitizer and UndefinedBehaviorSanitizer, run every test
# make bench  set up, build optimised and run the benchmarks
# make fuzz   with clang's libFuzzer: every fuzzing harness for FUZZ_SECONDS (600) each, then a table
# make soak   the flight soak (tests/soak/flight_soak.py): SOAK_FLIGHTS flights of the stock aeroplanes
#             on SOAK_BUILD (run: optimised; test: AddressSanitizer; tsan: ThreadSanitizer), SOAK_JOBS
#             at once; not part of make test

SHELL := /bin/bash
JOBS  ?= $(shell nproc)
PKGS  := cmake g++ make pkg-config libsdl2-dev libgl-dev libgl1-mesa-dri libopenal-dev \
         libespeak-ng-dev xvfb xauth libcairo2-dev fonts-dejavu-core fonts-nanum \
         libgtest-dev libgmock-dev libbenchmark-dev mold ninja-build iproute2
FUZZ_SECONDS ?= 600
FUZZ_JOBS    ?= 1
# -noreset: by default the X server resets itself whenever its last client
# leaves, and a program that connects during that reset is refused (a test
# that starts a program in that moment would fail to open its window)
XVFB  := xvfb-run -a -s "-screen 0 1280x1024x24 -noreset"

SOAK_BUILD   ?= run
SOAK_FLIGHTS ?= 500
SOAK_JOBS    ?= 4
SOAK_ARGS    ?=

.PHONY: setup run test bench fuzz soak clean

# Installs only the Debian packages that are missing.
setup:
	@missing=""; \
	for p in $(PKGS); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  sudo=""; [ "$$(id -u)" = 0 ] || sudo=sudo; \
	  $$sudo apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $$sudo apt-get install -y -qq --no-install-recommends $$missing; \
	fi

run: setup
	cmake -S . -B build/run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENMARK_TESTS=OFF
	cmake --build build/run -j $(JOBS)
	cd build/run/Quenmark && ./Avimber

# The test build uses Ninja: with its few hundred test and fuzz programs, the
# Makefile generator's own work (recursive make, dependency scans) costs
# about 5 CPU-minutes more. A test folder made by another generator is remade.
test: setup
	@if [ -f build/test/CMakeCache.txt ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$$' build/test/CMakeCache.txt; then \
	  echo "build/test was made by another generator: remaking it"; rm -rf build/test; \
	fi
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUENMARK_SANITIZE=ON
	# the compiler's own memory in huge pages where the system gives them on
	# request (glibc 2.35 and later; elsewhere the setting is ignored): a
	# test file compiles with 15 % fewer page faults and about 6 % less CPU time
	GLIBC_TUNABLES=glibc.malloc.hugetlb=1 cmake --build build/test -j $(JOBS)
	# every test runs once, with no retry; tests/run_test.sh passes only the
	# leak checker's rare tracer crash that follows a program whose tests all
	# passed (its own fatal-error lines), since that says nothing of the program;
	# the first-flight program runs (label first_flight, hours of CPU time) are
	# left out: run them with `cd build/test && ctest -L first_flight`
	cd build/test && $(XVFB) ctest --output-on-failure -j $(JOBS) -LE first_flight

bench: setup
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DQUENMARK_TESTS=OFF -DQUENMARK_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	@mkdir -p build/bench/bench/prefs
	@# every benchmark program, then the table of every benchmark against the
	@# goal its label carries
	QUENMARK_PREFS=$$PWD/build/bench/bench/prefs QUENMARK_AUTO_OK=1 LP_NUM_THREADS=0 \
	  $(XVFB) cmake --build build/bench --target bench

CLANGXX := $(shell command -v clang++-14 || command -v clang++)
CLANGC  := $(shell command -v clang-14 || command -v clang)
fuzz: setup
	@[ -n "$(CLANGXX)" ] || { echo "make fuzz needs clang (clang++-14)"; exit 1; }
	cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Debug -DQUENMARK_FUZZ=ON -DQUENMARK_BENCH=OFF \
	  -DCMAKE_CXX_COMPILER=$(CLANGXX) -DCMAKE_C_COMPILER=$(CLANGC)
	cmake --build build/fuzz -j $(JOBS) --target data $$(cd tests/fuzz && ls fuzz_*.cpp */fuzz_*.cpp | sed 's|^.*/||; s/\.cpp$$//')
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) tests/fuzz/run_fuzz.sh build/fuzz

# The soak runs its own X servers (Xvfb) and needs gdb for the stacks of a
# failure or a stall; core files are written where the kernel's
# core_pattern says ("core": in each flight's folder).
soak: setup
	@command -v gdb >/dev/null || { echo "make soak needs gdb"; exit 1; }
	@case "$(SOAK_BUILD)" in \
	  run)  cmake -S . -B build/run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENMARK_TESTS=OFF ;; \
	  test) cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUENMARK_SANITIZE=ON ;; \
	  tsan) cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENMARK_TSAN=ON -DQUENMARK_TESTS=OFF ;; \
	  *) echo "SOAK_BUILD is run, test or tsan"; exit 1 ;; \
	esac
	cmake --build build/$(SOAK_BUILD) -j $(JOBS) --target Avimber data
	tests/soak/flight_soak.py --program build/$(SOAK_BUILD)/Quenmark --out build/soak/$(SOAK_BUILD) \
	  --flights $(SOAK_FLIGHTS) --jobs $(SOAK_JOBS) $(SOAK_ARGS)

clean:
	rm -rf build

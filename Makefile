# Penmark: the two commands a newcomer needs are `make demo` and `make test`.
#   make build   release build, programs in build/bin/
#   make demo    build, make a demo board in build/demo and start penmark on it
#   make test    build with AddressSanitizer and UndefinedBehaviorSanitizer, run every test
#   make bench   the benchmarks, with their ratios
#   make install PREFIX=/usr/local DESTDIR=

PREFIX  ?= /usr/local
DESTDIR ?=
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)

# Debian packages the build, the tests and the benchmarks need.
PACKAGES := g++ cmake ninja-build pkg-config libncurses-dev libgtest-dev libgmock-dev \
            libbenchmark-dev tmux crashmail binkd clang sharutils lhasa liblhasa-dev valgrind

RELEASE := build/release
TESTDIR := build/test
BENCHDIR := build/bench

.PHONY: all deps build demo test bench install clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing Debian packages:$$missing"; \
	    echo "Install them with: sudo apt-get install$$missing"; \
	    exit 1; \
	  fi; \
	fi

build: deps
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=$(CURDIR)/build/bin -DPENMARK_TESTS=OFF
	cmake --build $(RELEASE) -j $(JOBS)

demo: build
	build/bin/mkdemo build/demo
	build/bin/mknodelist build/demo
	cd build/demo && PENMCFG= PENMAPP= ../bin/penmark PENMARK.CFG

test: deps
	cmake -S . -B $(TESTDIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENMARK_SANITIZE=ON
	cmake --build $(TESTDIR) -j $(JOBS)
	cd $(TESTDIR) && ctest --output-on-failure -j $(JOBS) --timeout 900

bench: deps
	cmake -S . -B $(BENCHDIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENMARK_TESTS=OFF -DPENMARK_BENCH=ON
	cmake --build $(BENCHDIR) -j $(JOBS)
	bench/run $(BENCHDIR)

install: build
	install -d $(DESTDIR)$(PREFIX)/bin
	install -m 755 build/bin/penmark build/bin/ulmake build/bin/b7e build/bin/b7d $(DESTDIR)$(PREFIX)/bin/
	install -m 755 build/bin/install $(DESTDIR)$(PREFIX)/bin/penmark-install
	if [ -d data ]; then install -d $(DESTDIR)$(PREFIX)/share/penmark && cp -r data/. $(DESTDIR)$(PREFIX)/share/penmark/; fi

clean:
	rm -rf build

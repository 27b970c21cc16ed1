# Penmark: the two commands a newcomer needs are `make demo` and `make test`.
#   make build   release build, programs in build/bin/
#   make demo    build, make a demo board in build/demo and start penmark on it
#   make test    build with AddressSanitizer and UndefinedBehaviorSanitizer, run every test
#   make tsan    build with ThreadSanitizer and run the in-process tests (not e2e or peer)
#   make bench   the benchmarks, with their ratios
#   make fuzz SECONDS=N   every fuzz target for N seconds (default 60), clang with libFuzzer
#   make soak    the long reliability run: mail imported, read and exported at once
#   make install PREFIX=/usr/local DESTDIR=   (make uninstall with the same values removes it)
#                the programs, their data files and the distribution archive for penmark-install
#   make dist    the distribution for the installer in build/dist: PENM2-12.ZIP and install.hlp

PREFIX  ?= /usr/local
DESTDIR ?=
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)

# Debian packages, by what needs them: building and running, the tests, the benchmarks.
# ifmail's packet reader iftoss is in ifgate, which wants a mail and a news transport:
# msmtp-mta and leafnode are the small ones (the test gives iftoss scripts of its own).
BUILD_PACKAGES := g++ cmake ninja-build pkg-config libncurses-dev
TEST_PACKAGES  := $(BUILD_PACKAGES) libgtest-dev libgmock-dev tmux crashmail sharutils lhasa liblhasa-dev zip unzip binkd clang \
                  ifmail ifgate msmtp-mta leafnode slrn suck
BENCH_PACKAGES := $(BUILD_PACKAGES) libbenchmark-dev valgrind crashmail liblhasa-dev

RELEASE := build/release
TESTDIR := build/test
BENCHDIR := build/bench
FUZZDIR := build/fuzz
SECONDS ?= 60
TSANDIR := build/tsan

.PHONY: all deps build demo test tsan bench fuzz soak install install-files uninstall dist clean

all: build

# `make deps PACKAGES="..."` checks (and, as root, installs) the packages given.
PACKAGES ?= $(BUILD_PACKAGES)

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

build:
	@$(MAKE) --no-print-directory deps PACKAGES="$(BUILD_PACKAGES)"
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=$(CURDIR)/build/bin -DPENMARK_TESTS=OFF
	cmake --build $(RELEASE) -j $(JOBS)

demo: build
	build/bin/mkdemo build/demo
	build/bin/mknodelist build/demo
	cp data/penmark.hlp data/ZUROZIR.* build/demo/
	cd build/demo && PENMCFG= PENMAPP= ../bin/penmark PENMARK.CFG

test:
	@$(MAKE) --no-print-directory deps PACKAGES="$(TEST_PACKAGES)"
	cmake -S . -B $(TESTDIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENMARK_SANITIZE=ON
	cmake --build $(TESTDIR) -j $(JOBS)
	cd $(TESTDIR) && ctest --output-on-failure -j $(JOBS) --timeout 900 -LE soak

# The real-terminal and peer tests run other programs; their threads are the in-process ones.
tsan:
	@$(MAKE) --no-print-directory deps PACKAGES="$(TEST_PACKAGES)"
	cmake -S . -B $(TSANDIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENMARK_TSAN=ON
	cmake --build $(TSANDIR) -j $(JOBS)
	cd $(TSANDIR) && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
	  ctest --output-on-failure -j $(JOBS) --timeout 900 -LE 'e2e|peer|soak'

fuzz:
	@$(MAKE) --no-print-directory deps PACKAGES="$(TEST_PACKAGES)"
	CC=clang CXX=clang++ cmake -S . -B $(FUZZDIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DPENMARK_FUZZ=ON -DPENMARK_SANITIZE=ON -DPENMARK_TESTS=OFF
	cmake --build $(FUZZDIR) -j $(JOBS)
	tests/fuzz/run.sh $(FUZZDIR) $(SECONDS)

# The soak runs the programs of the test build for a few minutes; make test leaves it out.
soak:
	@$(MAKE) --no-print-directory deps PACKAGES="$(TEST_PACKAGES)"
	cmake -S . -B $(TESTDIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENMARK_SANITIZE=ON
	cmake --build $(TESTDIR) -j $(JOBS)
	cd $(TESTDIR) && ctest --output-on-failure --timeout 1200 -L soak

bench:
	@$(MAKE) --no-print-directory deps PACKAGES="$(BENCH_PACKAGES)"
	cmake -S . -B $(BENCHDIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENMARK_TESTS=OFF -DPENMARK_BENCH=ON
	cmake --build $(BENCHDIR) -j $(JOBS)
	bench/run $(BENCHDIR)

PROGRAMS := penmark ulmake b7e b7d pmcheck pmmend pmnntp
MANPAGES := penmark penmark-install ulmake b7e b7d pmcheck pmmend pmnntp
DATADIR  := $(DESTDIR)$(PREFIX)/share/penmark
DOCDIR   := $(DESTDIR)$(PREFIX)/share/doc/penmark
MANDIR   := $(DESTDIR)$(PREFIX)/share/man/man1

# install-files copies what BINDIR holds (the release build's programs by default); the
# tests install a test build's programs with it. The distribution archive goes with the
# data files, so that the installed penmark-install works in any directory.
BINDIR ?= build/bin

install: build
	@$(MAKE) --no-print-directory deps PACKAGES="zip"
	@$(MAKE) --no-print-directory install-files

install-files:
	install -d $(DESTDIR)$(PREFIX)/bin $(DATADIR) $(DOCDIR) $(MANDIR)
	install -m 755 $(addprefix $(BINDIR)/,$(PROGRAMS)) $(DESTDIR)$(PREFIX)/bin/
	install -m 755 $(BINDIR)/install $(DESTDIR)$(PREFIX)/bin/penmark-install
	install -m 644 data/* $(DATADIR)/
	@$(MAKE) --no-print-directory dist DISTDIR=$(DATADIR)
	install -m 644 docs/*.md $(DOCDIR)/
	install -m 644 $(addprefix docs/man/,$(addsuffix .1,$(MANPAGES))) $(MANDIR)/

uninstall:
	rm -f $(addprefix $(DESTDIR)$(PREFIX)/bin/,$(PROGRAMS) penmark-install)
	rm -f $(addprefix $(MANDIR)/,$(addsuffix .1,$(MANPAGES)))
	rm -rf $(DATADIR) $(DOCDIR)

# The distribution archive holds the help files, SAMPLE.CFG, the custom menu ZUROZIR.000
# (when there is one) and the manual as plain text, PENMARK.DOC; install.hlp lies beside it.
DISTDIR ?= build/dist
DIST_MANUAL := $(firstword $(wildcard docs/manual.md) README.md)
DIST_FILES := $(filter-out data/install.hlp data/INSTALL.HLP,$(wildcard data/*.hlp data/*.HLP)) \
              $(wildcard data/SAMPLE.CFG data/ZUROZIR.000)

dist:
	@command -v zip >/dev/null || { echo "make dist needs zip: apt-get install zip"; exit 1; }
	rm -rf $(DISTDIR)/stage $(DISTDIR)/PENM2-12.ZIP
	mkdir -p $(DISTDIR)/stage
	awk -f tools/md2txt.awk $(DIST_MANUAL) > $(DISTDIR)/stage/PENMARK.DOC
	cp $(DIST_FILES) $(DISTDIR)/stage/
	zip -q -X -j $(DISTDIR)/PENM2-12.ZIP $(DISTDIR)/stage/*
	cp data/install.hlp $(DISTDIR)/
	rm -rf $(DISTDIR)/stage

clean:
	rm -rf build

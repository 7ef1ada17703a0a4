# The two entry points: `make play` builds and starts the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
# The tests that run the ad networks' threads: ads, the log, and the driver's ad scripts.
TSAN_TESTS ?= ^(Ads|AdSimulator|AdScripts|SimulatedAds|Log)[A-Za-z]*\.
FUZZ_BUILD ?= build-fuzz
PACKAGE_BUILD ?= build-package
# The project's own builds stop on a warning; a packager's builds do not.
OWN_FLAGS ?= -DTUMBLOR_WERROR=ON
FUZZ_SECONDS ?= 60
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
# tumblor-server on loopback with its SQLite database in SERVER_DATA (make serve).
SERVER_LISTEN ?= 127.0.0.1:8787
SERVER_DATA ?= server-data
# Kills of the server's kill test in make test-server (make test runs it with 20).
SERVER_KILLS ?= 100

# The page's PNG icons: the apple-touch size and the two an installed web app needs.
WEB_ICON_SIZES ?= 180 192 512

.PHONY: play serve test-server bench-server test test-tsan test-install package test-package deps build build-asan bench fuzz soak determinism screenshots web web-serve test-web clean

play: build
	./$(BUILD)/tumblor

# The online leaderboard, tumblor-server, on 127.0.0.1 with its data in SERVER_DATA; stops on Ctrl-C.
serve: build
	./$(BUILD)/tumblor-server --listen $(SERVER_LISTEN) --data-dir $(SERVER_DATA)

# The server's tests: its units, the whole API over HTTP on loopback, the bad-input table and
# SERVER_KILLS kills under a stream of submissions (CI runs it).
test-server: build
	cd $(BUILD) && TUMBLOR_SERVER_KILLS=$(SERVER_KILLS) ctest --output-on-failure -j $(JOBS) -L server

# Submissions and reads a second with 16 clients on loopback: on SQLite at 100,000 and 1,000,000
# games, then on PostgreSQL (one and four server processes) at BENCH_PG_GAMES.
BENCH_PG_GAMES ?= 1000000,10000000
bench-server: build
	./$(BUILD)/tumblor_server_bench
	./$(BUILD)/tumblor_server_bench --store postgresql --games $(BENCH_PG_GAMES)

test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# The ad tests once more under ThreadSanitizer (a build of its own, of the game's tests and what
# they start only; CI runs it after `test`).
test-tsan: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTUMBLOR_TSAN=ON $(OWN_FLAGS)
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target tumblor_tests
	cd $(TSAN_BUILD) && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS) -R '$(TSAN_TESTS)'

deps:
	./scripts/install-deps.sh

# Installs the game into a temporary DESTDIR and runs the installed copy from another folder
# (CI runs it after `test`).
test-install: build
	./scripts/test-install.sh $(BUILD)

# The Debian package from debian/, built as Debian builds packages: dpkg-buildpackage -us -uc -b
# on a copy of the tree in $(PACKAGE_BUILD)/ (it writes the .deb beside the tree it builds), the
# tests run by dh_auto_test unless PACKAGE_OPTIONS holds nocheck, the times in the package from
# the last commit (SOURCE_DATE_EPOCH).
PACKAGE_OPTIONS ?=
package: deps
	./scripts/build-package.sh $(PACKAGE_BUILD)/src "$(PACKAGE_OPTIONS) parallel=$(JOBS)"

# The package built without its tests (make test runs them), its contents, lintian --pedantic,
# and a second build from the same commit in another folder without ccache, which must give
# the same bytes (CI runs it after `test-install`).
test-package:
	$(MAKE) package PACKAGE_OPTIONS=nocheck
	./scripts/test-package.sh $(PACKAGE_BUILD) "nocheck parallel=$(JOBS)"

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(OWN_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTUMBLOR_SANITIZE=ON $(OWN_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

bench: build
	./$(BUILD)/tumblor_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

# The stored-text readers, the script parser and the server's request parsing under libFuzzer (clang), each for FUZZ_SECONDS,
# side by side, seeded from fuzz/corpus; what they find grows in $(FUZZ_BUILD)/corpus. Not part of `make test`.
fuzz:
	./scripts/install-deps.sh fuzz
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUMBLOR_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	./scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# 1,000 headless games in one process; prints the resident memory at the start and the end, and
# fails past 1 MiB of growth (CI runs it).
soak: build
	./$(BUILD)/tumblor_soak 1000 --most-growth-mib 1

# 10,000 random games played through the headless scene, every turn checked against the rules'
# replay of the game's record; prints the table of what they played and fails on any
# difference, naming its seed and move (CI runs it).
DETERMINISM_GAMES ?= 10000
determinism: build
	./$(BUILD)/tumblor_determinism $(DETERMINISM_GAMES)

# Every screen drawn headless from docs/screenshots/scripts/ into docs/screenshots/.
screenshots: build
	./scripts/screenshots.sh $(BUILD)

# The browser edition in $(WEB_BUILD)/: its libraries built once from Debian's source packages
# into a cached sysroot (scripts/web-sysroot.sh), then the game with Debian's emscripten. Its PNG
# icons (home screens that take no SVG) are drawn by the native build's icon tool.
web: build
	./scripts/install-deps.sh web
	sysroot=$$(./scripts/web-sysroot.sh) && export NODE_PATH=$${NODE_PATH:-/usr/share/nodejs} && \
	  { grep -qs "$$sysroot" $(WEB_BUILD)/CMakeCache.txt || rm -f $(WEB_BUILD)/CMakeCache.txt; } && \
	  emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=MinSizeRel -DTUMBLOR_TESTS=OFF \
	    -DCMAKE_PREFIX_PATH=$$sysroot -DCMAKE_FIND_ROOT_PATH=$$sysroot >/dev/null && \
	  cmake --build $(WEB_BUILD) -j $(JOBS)
	for size in $(WEB_ICON_SIZES); do \
	  ./$(BUILD)/tumblor_icon $(WEB_BUILD)/icon-$$size.png $$size || exit 1; done
	node web/finish.mjs $(WEB_BUILD)

# Serves the browser edition on 127.0.0.1:$(WEB_PORT) (0: any free port) until stopped.
web-serve: web
	node web/test/serve.mjs $(WEB_BUILD) $(WEB_PORT)

# The browser edition played in headless chromium; the board's screenshot lands in $(WEB_BUILD)/screenshots.
# Every screen's buttons are measured on phone pages (web/test/tap-targets.mjs).
# The records of a few desktop games replay in the page to the desktop's verdicts. Then the page
# and a desktop player rank their games on a tumblor-server of the native build, on loopback,
# and the page restores a desktop player's progress from a transfer code; the page in Japanese
# and Arabic. Then a phone's page: the bytes of a first visit, reloads right after moves, a
# second tab, a stalled server. Last, a player's SQLite store from before the journal, carried over.
test-web: web
	cd web/test && npm ci --no-audit --no-fund --loglevel=error
	./$(BUILD)/tumblor_determinism 20 --records $(WEB_BUILD)/records.txt >/dev/null
	node web/test/web-test.mjs $(WEB_BUILD) $(WEB_BUILD)/screenshots $(WEB_BUILD)/records.txt $(BUILD)/tumblor
	node web/test/tap-targets.mjs $(WEB_BUILD)
	node web/test/ranking-test.mjs $(WEB_BUILD) $(BUILD)
	node web/test/transfer-test.mjs $(WEB_BUILD) $(BUILD)
	node web/test/language-test.mjs $(WEB_BUILD)
	node web/test/offline-test.mjs $(WEB_BUILD)
	node web/test/a11y-test.mjs $(WEB_BUILD)
	node web/test/store-test.mjs $(WEB_BUILD) $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD) $(WEB_BUILD)

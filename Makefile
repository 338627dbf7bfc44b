# Corvantis: `make run` starts the calculator, `make test` runs every test layer.
# Both install what is missing on a Debian 12 machine first.

SHELL := /bin/bash
NATIVE := build/native
WASM := build/wasm
ENGINE := ui/src/engine/generated/engine.mjs
# Where scripts/setup.sh puts a Node.js for the page's tools when the machine's own is too old.
export PATH := $(CURDIR)/build/node/node_modules/.bin:$(PATH)

# What set-up a goal needs: running needs compilers and libraries; tests, benchmarks and
# measurements add their tools, and the native build adds its test programs.
SETUP := run
test test-% bench measure-%: SETUP := test
NATIVE_TESTS = $(if $(filter test,$(SETUP)),ON,OFF)

.PHONY: all setup models engine page desktop test test-format test-models test-unit test-e2e \
	test-desktop test-package test-fresh-debian package bench measure-desktop measure-progressive run dev clean

all: models page desktop

setup:
	@bash scripts/setup.sh $(SETUP)

models: setup
	@echo "build: the models library and program (CMake, Ninja)"
	@cmake -S . -B $(NATIVE) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DCORVANTIS_TESTS=$(NATIVE_TESTS) >/dev/null
	cmake --build $(NATIVE)

engine: setup
	@echo "build: the page's engine, the models in WebAssembly (Emscripten)"
	@emcmake cmake -S . -B $(WASM) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DENGINE_OUTPUT_DIR=$(CURDIR)/$(dir $(ENGINE)) >/dev/null
	cmake --build $(WASM)

page: engine
	@echo "build: the page (TypeScript check, Vite)"
	cd ui && npm run --silent build

# The desktop program packs dist/, so the page is built first; the last build
# repacks it even if make ran the two prerequisites the other way round.
desktop: page models
	cmake --build $(NATIVE)

test: test-format test-models test-unit test-e2e test-desktop test-package

test-format: setup
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.hpp')
	cd ui && npx prettier --check src tests '*.ts'

test-models: models
	ctest --test-dir $(NATIVE) --output-on-failure --label-exclude desktop

# The shell's unit tests, the Windows resource check and the smoke test of the
# real window under Xvfb.
test-desktop: desktop
	ctest --test-dir $(NATIVE) --output-on-failure --label-regex desktop

# Start-up time and memory of the desktop program beside the smallest program
# showing a page in the same window (recorded in docs/benchmarks.md and the README).
measure-desktop: desktop
	cmake --build $(NATIVE) --target corvantis_floor
	python3 src/tools/measure_desktop.py $(NATIVE)/src/corvantis $(NATIVE)/src/corvantis_floor

# Timings of the model code (Release build); the results are kept in docs/benchmarks.md.
bench: models
	$(NATIVE)/models/bench/corvantis_progressive_bench

# The progressive recompute timed in the page in Chromium, from an edit to the
# painted frame; the results are kept in docs/benchmarks.md.
measure-progressive: page
	cd ui && node scripts/measure-progressive.mjs

test-unit: engine
	cd ui && npx vitest run

test-e2e: page
	cd ui && npx playwright test

# The Debian package build/package/corvantis_<version>_<arch>.deb, from the installed
# files that packaging/linux/CMakeLists.txt lists.
package: desktop
	@rm -f build/package/*.deb
	cd $(NATIVE) && cpack -G DEB -B $(CURDIR)/build/package >/dev/null
	@ls build/package/*.deb

# The package and its desktop entry and metainfo as Debian's checkers see them.
test-package: package
	desktop-file-validate packaging/linux/corvantis.desktop
	appstreamcli validate --no-net $(NATIVE)/packaging/linux/dev.corvantis.app.metainfo.xml
	lintian --fail-on error,warning build/package/*.deb

# A plain Debian 12 made with debootstrap runs the README's commands, and installs,
# runs and removes the package (downloads a system; not part of `make test`).
# Checks the committed HEAD.
test-fresh-debian:
	bash scripts/test-fresh-debian.sh

run: desktop
	$(NATIVE)/src/corvantis

# The desktop program showing the page from Vite's dev server, with hot reload.
dev: page
	bash scripts/dev.sh

clean:
	rm -rf build dist ui/src/engine/generated

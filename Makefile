# Corvantis: `make run` starts the calculator, `make test` runs every test layer.
# Both install what is missing on a Debian 12 or 13 machine first.

SHELL := /bin/bash
NATIVE := build/native
WASM := build/wasm
WINDOWS := build/windows
# The version is CMake's project(VERSION); the zip's name carries it.
VERSION := $(shell sed -n 's/^project.* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
WINDOWS_ZIP := corvantis-$(VERSION)-windows-x64.zip
WINDOWS_MSI := corvantis-$(VERSION)-windows-x64.msi
ENGINE := ui/src/engine/generated/engine.mjs
# Where scripts/setup.sh puts a Node.js for the page's tools when the machine's own is too old.
export PATH := $(CURDIR)/build/node/node_modules/.bin:$(PATH)

# What set-up a goal needs: running needs compilers and libraries; the Windows build adds
# MinGW and Wine; tests, benchmarks and measurements add their tools, and the native build
# adds its test programs.
SETUP := run
test test-% bench measure-% soak: SETUP := test
windows: SETUP := windows
NATIVE_TESTS = $(if $(filter run,$(SETUP)),OFF,ON)
# Warnings stop the build in the tests (and CI), not in a user's `make run` or `make windows`:
# a newer compiler's new warning must not keep anyone from the program. Once on, it stays on
# in that build folder, so `make run` after `make test` rebuilds nothing.
WERROR = $(if $(filter test,$(SETUP)),-DCORVANTIS_WERROR=ON)
CONFIGURE_NATIVE = cmake -S . -B $(NATIVE) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	-DCORVANTIS_TESTS=$(NATIVE_TESTS) $(WERROR) >/dev/null

.PHONY: all setup models engine page desktop web test test-format test-models test-unit test-e2e \
	test-web test-desktop test-package test-fresh-debian test-windows test-windows-layer \
	test-windows-page package windows bench measure-desktop measure-progressive measure-phone soak run dev clean

all: models page desktop

setup:
	@bash scripts/setup.sh $(SETUP)

# The models library, with its tests and benchmark when they are built: the
# folder's own targets, so that the desktop program is not built (and the page
# not packed) before the page exists.
models: setup
	@echo "build: the models library, its tests and benchmark (CMake, Ninja)"
	@$(CONFIGURE_NATIVE)
	cmake --build $(NATIVE) --target models/all

engine: setup
	@echo "build: the page's engine, the models in WebAssembly (Emscripten)"
	@emcmake cmake -S . -B $(WASM) -G Ninja -DCMAKE_BUILD_TYPE=Release $(WERROR) \
		-DENGINE_OUTPUT_DIR=$(CURDIR)/$(dir $(ENGINE)) >/dev/null
	cmake --build $(WASM)

page: engine
	@echo "build: the page (TypeScript check, Vite)"
	cd ui && npm run --silent build

# The page as an installable web app that works offline, for any static web host:
# build/web holds the page, its manifest and icons and the service worker.
web: engine
	@echo "build: the web app (the page, its manifest and service worker) into build/web"
	cd ui && npm run --silent build:web

# The desktop program packs dist/, so the page is built first.
desktop: page models
	cmake --build $(NATIVE)

test: test-format test-models test-unit test-e2e test-web test-desktop test-package test-windows

# clang-format is the npm package's, one version on every machine (Debian 12 and 13 each
# have another, and they format some code differently).
test-format: setup
	ui/node_modules/.bin/clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.hpp')
	black --check --quiet $$(git ls-files '*.py')
	cd ui && npx prettier --check src tests '*.ts'
	cd ui && node scripts/check-layers.mjs && node scripts/check-architecture.mjs

test-models: models
	ctest --test-dir $(NATIVE)/models --output-on-failure

# The shell's unit tests and the programs' windows under Xvfb (src/tests/desktop:
# the window, recovery from a page-process crash, the page in WebKitGTK, typing).
test-desktop: desktop
	ctest --test-dir $(NATIVE)/src --output-on-failure

# The Windows program, cross-built with MinGW: build/windows/corvantis.exe, the
# WebView2Loader.dll it needs beside it, and the zip and the installer (wixl) for
# Windows users, both signed where CORVANTIS_SIGNING_CERTIFICATE names a
# certificate (scripts/sign-windows.sh). The page and its packing are the Linux
# build's (the packer runs here).
windows: page
	@echo "build: the Windows program (MinGW-w64; WebView2 SDK from NuGet, Brotli from Debian's source)"
	@$(CONFIGURE_NATIVE)
	cmake --build $(NATIVE) --target corvantis_packer
	@cmake -S . -B $(WINDOWS)/cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
		-DCORVANTIS_PACKER=$(CURDIR)/$(NATIVE)/src/corvantis_packer $(WERROR) \
		$$(bash scripts/windows-sdk.sh $(WINDOWS)) >/dev/null
	cmake --build $(WINDOWS)/cmake
	cp $(addprefix $(WINDOWS)/cmake/src/,package/corvantis.exe WebView2Loader.dll $(WINDOWS_ZIP) \
		$(WINDOWS_MSI)) $(WINDOWS)/
	@[[ -n "$$CORVANTIS_SIGNING_CERTIFICATE" ]] || echo "windows: the program and its" \
		"installer are unsigned (no CORVANTIS_SIGNING_CERTIFICATE given; see docs/desktop.md)"

# The Windows layer under Wine: the shell's unit tests built for Windows, the
# executable's resources and imports, and its window on a private X display.
# The WebView2 SDK comes through the .NET client; without it the layer is skipped.
# (A prerequisite rather than a second make, which would build the page again.)
test-windows: $(if $(shell command -v dotnet),test-windows-layer)
	@command -v dotnet >/dev/null || \
		echo "test-windows: skipped: the WebView2 SDK is restored with dotnet, which is not installed"

test-windows-layer: windows
	ctest --test-dir $(WINDOWS)/cmake --output-on-failure

# The page's browser tests (ui/tests/e2e) against the page as the Windows program
# itself serves it under Wine, through the stand-in runtime's loopback bridge.
# Not part of `make test`: it runs the whole browser suite a second time.
test-windows-page: windows
	PYTHONPATH=src/tests:src python3 -m desktop.windows_page_test $(WINDOWS)/cmake/src/corvantis.exe \
		$(WINDOWS)/cmake/src/tests/standin ui

# Start-up time and memory of the desktop program beside the smallest program
# showing a page in the same window (recorded in docs/benchmarks.md and the README).
measure-desktop: desktop
	cmake --build $(NATIVE) --target corvantis_floor
	PYTHONPATH=src python3 src/tools/measure_desktop.py $(NATIVE)/src/corvantis $(NATIVE)/src/corvantis_floor \
		$(NATIVE)/src/corvantis-automation $(RUNS)

# A night at the table: the release program driven by 5,000 X-input actions, the
# memory of each of its processes and the time to answer a click every 500 (a
# benchmark, not a test; the series is kept in docs/benchmarks.md).
soak: desktop
	PYTHONPATH=src python3 src/tools/soak_desktop.py $(NATIVE)/src/corvantis $(NATIVE)/src/corvantis-automation

# Timings of the model code (Release build); the results are kept in docs/benchmarks.md.
bench: models
	$(NATIVE)/models/bench/corvantis_progressive_bench

# The progressive recompute timed in the page in Chromium, from an edit to the
# painted frame; the results are kept in docs/benchmarks.md.
measure-progressive: page
	cd ui && node scripts/measure-progressive.mjs

# Taps and keys to the next paint in the page as a mid-range phone meets it (390×844,
# touch, the CPU as is and slowed four times), with where the time goes; recorded in
# docs/benchmarks.md. BEFORE=<commit> builds the page of that commit as well and
# measures the two interleaved, in the same run.
measure-phone: page
	$(if $(BEFORE),bash scripts/page-at.sh $(BEFORE) build/phone-before)
	cd ui && node scripts/measure-phone.mjs $(if $(BEFORE),before=../build/phone-before/dist) after=../dist

test-unit: engine
	cd ui && npx vitest run

test-e2e: page
	cd ui && npx playwright test

# The web app in Chromium, served from build/web by the tests themselves.
test-web: web
	cd ui && npx playwright test --config playwright.web.config.ts

# The Debian package build/package/corvantis_<version>_<arch>.deb, from the installed
# files that packaging/linux/CMakeLists.txt lists.
package: desktop
	@rm -f build/package/*.deb
	cd $(NATIVE) && cpack -G DEB -B $(CURDIR)/build/package >/dev/null
	@ls build/package/*.deb

# The package and its desktop entry and metainfo as Debian's checkers see them. AppStream 1.0
# (Debian 13) warns of the homepage the program does not have; 0.16 (Debian 12) neither
# checks for one nor knows the check's name. Lintian's own run of the same validator (Debian
# 13's lintian; 12's has none), which cannot be told that, is left to the one here.
test-package: package
	desktop-file-validate packaging/linux/corvantis.desktop
	appstreamcli validate --no-net \
		$$(appstreamcli --version | grep -q 'version: 0\.' || echo --override=url-homepage-missing=info) \
		$(NATIVE)/packaging/linux/dev.corvantis.app.metainfo.xml
	lintian --fail-on error,warning $$(lintian-explain-tags appstream-metadata-validation-failed \
		>/dev/null 2>&1 && echo --suppress-tags appstream-metadata-validation-failed) build/package/*.deb

# Plain Debian 12 and 13 systems made with debootstrap run the README's commands, and
# install, run and remove the package, 13 also the one built on 12 (downloads two
# systems; not part of `make test`). Checks the committed HEAD.
test-fresh-debian:
	bash scripts/test-fresh-debian.sh

run: desktop
	$(NATIVE)/src/corvantis

# The desktop program showing the page from Vite's dev server, with hot reload.
dev: page
	bash scripts/dev.sh

clean:
	rm -rf build dist ui/src/engine/generated

# Corvantis: `make run` starts the calculator, `make test` runs every test layer.
# Both install what is missing on a Debian 12 machine first.

SHELL := /bin/bash
NATIVE := build/native
WASM := build/wasm
ENGINE := ui/src/engine/generated/engine.mjs

.PHONY: all setup models engine page test test-format test-models test-unit test-e2e bench run dev clean

all: models page

setup: ui/node_modules/.package-lock.json
	@bash scripts/setup.sh

ui/node_modules/.package-lock.json: ui/package-lock.json
	@bash scripts/setup.sh
	cd ui && npm ci --no-audit --no-fund
	@touch $@

models: setup
	cmake -S . -B $(NATIVE) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(NATIVE)

engine: setup
	emcmake cmake -S . -B $(WASM) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DENGINE_OUTPUT_DIR=$(CURDIR)/$(dir $(ENGINE))
	cmake --build $(WASM)

page: engine
	cd ui && npm run build

test: test-format test-models test-unit test-e2e

test-format: setup
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.hpp')
	cd ui && npx prettier --check src tests '*.ts'

test-models: models
	ctest --test-dir $(NATIVE) --output-on-failure

# Timings of the model code (Release build); the results are kept in docs/benchmarks.md.
bench: models
	$(NATIVE)/models/bench/corvantis_progressive_bench

test-unit: engine
	cd ui && npx vitest run

test-e2e: page
	cd ui && npx playwright test

run: page
	@echo "Corvantis page at http://127.0.0.1:4173/"
	cd ui && npx vite preview --strictPort --bypass-lock --host 127.0.0.1 --port 4173

dev: engine
	cd ui && npm run dev

clean:
	rm -rf build dist ui/src/engine/generated

// The engine's WebAssembly is written into its module as base64 (engineWasm, by
// write_engine.mjs) and handed to the loader as its bytes, so nothing is fetched:
// the page's content security policy would refuse it, and the page stays a fixed
// set of files.
Module['wasmBinary'] = Uint8Array.from(atob(engineWasm), (c) => c.charCodeAt(0));

// node write_engine.mjs LOADER WASM OUT: the engine module, Emscripten's loader
// with the WebAssembly it loads written into it (the engineWasm its pre-js reads).
import { readFileSync, writeFileSync } from 'node:fs';

const [loader, wasm, out] = process.argv.slice(2);
const bytes = readFileSync(wasm).toString('base64');
writeFileSync(out, `${readFileSync(loader, 'utf8')}\nconst engineWasm = '${bytes}';\n`);

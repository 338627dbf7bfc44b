// Hand-written declaration of the WebAssembly engine built from models/bindings.cpp
// (this Emscripten version cannot emit one). Keep the two in step.
declare module '*/generated/engine.mjs' {
  import type { EngineModule } from './types';
  const createEngine: () => Promise<EngineModule>;
  export default createEngine;
}

// The only module that loads the WebAssembly engine: it is instantiated once,
// before the page renders. The page calls it through the typed functions of
// ./index; tests of the engine itself reach the whole module here.
import createEngine from './generated/engine.mjs';
import type { EngineModule } from './types';

export const engine: EngineModule = await createEngine();

// The only module that loads the WebAssembly engine. It is instantiated once,
// before the page renders, and everything else calls these typed functions.
import createEngine from './generated/engine.mjs';
import type { EngineModule } from './types';

export * from './types';

const engine: EngineModule = await createEngine();

export const createTraditionalPlayers = (n: number) => engine.createTraditionalPlayers(n);
export const computeTraditionalResults: EngineModule['computeTraditionalResults'] = (p, c) =>
  engine.computeTraditionalResults(p, c);
export const traditionalHeadsUpMatrix: EngineModule['traditionalHeadsUpMatrix'] = (p, c) =>
  engine.traditionalHeadsUpMatrix(p, c);
export const expectedHandsLeft = (numPlayers: number, squidHolders: number) =>
  engine.expectedHandsLeft(numPlayers, squidHolders);

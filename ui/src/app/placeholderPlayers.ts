import type { ProgressivePlayer } from '../engine';

// Fresh progressive player lists until the engine's own create function takes
// this function's place.

const seatName = (id: number) => `P${id + 1}`;

export const freshProgressivePlayers = (n: number): ProgressivePlayer[] =>
  Array.from({ length: n }, (_, id) => ({ id, name: seatName(id), squidCount: 0 }));

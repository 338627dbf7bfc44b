import type { BountyPlayer, ProgressivePlayer } from '../engine';

// Fresh progressive and bounty player lists until the engine offers their own
// create functions, which then take these functions' place.

const seatName = (id: number) => `P${id + 1}`;

export const freshProgressivePlayers = (n: number): ProgressivePlayer[] =>
  Array.from({ length: n }, (_, id) => ({ id, name: seatName(id), squidCount: 0 }));

export const freshBountyPlayers = (n: number): BountyPlayer[] =>
  Array.from({ length: n }, (_, id) => ({ id, name: seatName(id), consecutiveWins: 0 }));

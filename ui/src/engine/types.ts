// Records shared with the C++ models, spelled as they are there.

export type Mode = 'traditional' | 'progressive' | 'bounty';

/** One row per player, one column per player; entry (r, c) is r's ante adjustment vs c. */
export type HeadsUpMatrix = number[][];

export interface TraditionalPlayer {
  id: number;
  name: string;
  hasSquid: boolean;
}

export interface TraditionalConfig {
  numPlayers: number;
  penaltyPerPlayer: number;
}

export interface TraditionalResult {
  id: number;
  name: string;
  hasSquid: boolean;
  loserProbability: number;
  penaltyEquity: number;
  averageAnte: number;
}

/** What the engine module exports; see models/bindings.cpp. */
export interface EngineModule {
  createTraditionalPlayers(n: number): TraditionalPlayer[];
  computeTraditionalResults(
    players: readonly TraditionalPlayer[],
    config: TraditionalConfig,
  ): TraditionalResult[];
  traditionalHeadsUpMatrix(
    players: readonly TraditionalPlayer[],
    config: TraditionalConfig,
  ): HeadsUpMatrix;
  expectedHandsLeft(numPlayers: number, squidHolders: number): number;
}

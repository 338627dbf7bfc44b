// Records shared with the C++ models, spelled as they are there.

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

export interface ProgressivePlayer {
  id: number;
  name: string;
  squidCount: number;
}

export type PenaltyFormat = 'linear' | 'multiplier';

export interface ProgressiveConfig {
  numPlayers: number;
  totalSquids: number;
  /** BB per squid. */
  squidValue: number;
  penaltyFormat: PenaltyFormat;
  /** Entry k - 1 belongs to a holding of k squids; longer holdings use the last; empty means 1. */
  multipliers: number[];
  firstHandSquids: number;
  /** A whole number of 1 or more, or Infinity for no cap. */
  maxSquidsPerPlayer: number;
}

export interface ProgressiveResult {
  id: number;
  name: string;
  squidCount: number;
  penaltyEquity: number;
  averageAnte: number;
}

/**
 * Every figure the progressive view shows of one state: per seat in seat order,
 * and the matrix row by row (entry (r, c) at r × players + c).
 */
export interface ProgressiveFigures {
  penaltyEquity: Float64Array;
  averageAnte: Float64Array;
  matrix: Float64Array;
  expectedLosers: number;
}

/** States held by the progressive model's memo, each with its equities and expected payers. */
export interface ProgressiveCacheSizes {
  states: number;
}

export interface BountyPlayer {
  id: number;
  name: string;
  /** Above 0 for the one player holding the bounty button, if any. */
  consecutiveWins: number;
}

export interface BountyPayout {
  /** Length of the winning run. */
  streak: number;
  /** BB collected from each other player on reaching that run. */
  perPlayer: number;
}

export interface BountyConfig {
  numPlayers: number;
  /** Ordered by streak, at most one entry per streak. */
  payouts: BountyPayout[];
  /** Streak length → the holder's chance of winning the next pot; absent until set. */
  streakWinProbs?: Record<number, number>;
}

export interface BountyResult {
  id: number;
  name: string;
  consecutiveWins: number;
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
  createProgressivePlayers(n: number): ProgressivePlayer[];
  computeProgressiveResults(
    players: readonly ProgressivePlayer[],
    config: ProgressiveConfig,
  ): ProgressiveResult[];
  progressiveHeadsUpMatrix(counts: readonly number[], config: ProgressiveConfig): HeadsUpMatrix;
  expectedLosers(counts: readonly number[], config: ProgressiveConfig): number;
  progressiveFigures(counts: readonly number[], config: ProgressiveConfig): ProgressiveFigures;
  maxPenaltyPool(config: ProgressiveConfig): number;
  clearProgressiveCaches(): void;
  progressiveCacheSizes(): ProgressiveCacheSizes;
  createBountyPlayers(n: number): BountyPlayer[];
  computeBountyResults(players: readonly BountyPlayer[], config: BountyConfig): BountyResult[];
  bountyHeadsUpMatrix(players: readonly BountyPlayer[], config: BountyConfig): HeadsUpMatrix;
  longestPayoutStreak(payouts: readonly BountyPayout[]): number;
  bountyPayoutFor(streak: number, payouts: readonly BountyPayout[]): number;
  streakWinProbability(k: number, config: BountyConfig): number;
}

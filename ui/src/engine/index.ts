// The engine's functions the page calls, typed; everything else in the page
// reaches the models through these.
import { engine } from './load';
import type { EngineModule } from './types';

export * from './types';

export const createTraditionalPlayers = (n: number) => engine.createTraditionalPlayers(n);
export const computeTraditionalResults: EngineModule['computeTraditionalResults'] = (p, c) =>
  engine.computeTraditionalResults(p, c);
export const traditionalHeadsUpMatrix: EngineModule['traditionalHeadsUpMatrix'] = (p, c) =>
  engine.traditionalHeadsUpMatrix(p, c);
export const expectedHandsLeft = (numPlayers: number, squidHolders: number) =>
  engine.expectedHandsLeft(numPlayers, squidHolders);

export const createProgressivePlayers = (n: number) => engine.createProgressivePlayers(n);
/**
 * The model's penalty equities and average antes, heads-up matrix and expected
 * number of penalty payers in one call, asked in that order; takes the squid
 * counts in seat order. Fills the memo tables: empty them with
 * clearProgressiveCaches on every configuration change but one of the squid
 * value alone (they hold figures in squid values).
 */
export const progressiveFigures: EngineModule['progressiveFigures'] = (counts, c) =>
  engine.progressiveFigures(counts, c);
export const maxPenaltyPool: EngineModule['maxPenaltyPool'] = (c) => engine.maxPenaltyPool(c);
export const clearProgressiveCaches = () => engine.clearProgressiveCaches();

export const createBountyPlayers = (n: number) => engine.createBountyPlayers(n);
export const computeBountyResults: EngineModule['computeBountyResults'] = (p, c) =>
  engine.computeBountyResults(p, c);
export const bountyHeadsUpMatrix: EngineModule['bountyHeadsUpMatrix'] = (p, c) =>
  engine.bountyHeadsUpMatrix(p, c);
/** L: the largest listed streak, or 3 when nothing is listed. */
export const longestPayoutStreak: EngineModule['longestPayoutStreak'] = (payouts) =>
  engine.longestPayoutStreak(payouts);
/** The amount listed for a streak length, 0 when none is. */
export const bountyPayoutFor: EngineModule['bountyPayoutFor'] = (streak, payouts) =>
  engine.bountyPayoutFor(streak, payouts);
/** The stored probability for a streak, or 1/numPlayers. */
export const streakWinProbability: EngineModule['streakWinProbability'] = (k, config) =>
  engine.streakWinProbability(k, config);

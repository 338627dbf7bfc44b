import {
  bountyHeadsUpMatrix,
  bountyPayoutFor,
  computeBountyResults,
  longestPayoutStreak,
  streakWinProbability,
  type BountyConfig,
  type BountyPlayer,
} from '../engine';
import { sliderStreaks } from './winProbs';

/** The bounty mode's kept values: the per-player rows and the matrix. */
export const computeBountyValues = (players: readonly BountyPlayer[], config: BountyConfig) => ({
  bountyResults: computeBountyResults(players, config),
  bountyMatrix: bountyHeadsUpMatrix(players, config),
});

/** What the bounty panel shows, from the configuration alone. */
export function bountyPanelValues(config: BountyConfig) {
  const longest = longestPayoutStreak(config.payouts);
  return {
    /** L, the longest streak that pays. */
    longest,
    /** The amount of the 3- and 4-in-a-row bounties: 0 while the payouts list none. */
    bounties: { 3: bountyPayoutFor(3, config.payouts), 4: bountyPayoutFor(4, config.payouts) },
    /** d: every player's chance of winning a pot when nobody plays harder. */
    defaultProbability: streakWinProbability(1, { numPlayers: config.numPlayers, payouts: [] }),
    /** The holder's chance on each streak that has a slider, stored or the default. */
    sliders: sliderStreaks(longest).map((streak) => ({
      streak,
      probability: streakWinProbability(streak, config),
    })),
  };
}

export type BountyPanelValues = ReturnType<typeof bountyPanelValues>;

/**
 * No heads-up entry lies beyond B × (n − 1) + S × n / (n − 1), with B the largest
 * bounty and S = (n − 1) × the sum of the bounties: a run collects at most S, so
 * every streak value lies within ±S, and an entry is at most one bounty from each
 * other player, one streak value and 1/(n − 1) of another.
 */
export function bountyMatrixBound(config: BountyConfig) {
  const n = config.numPlayers;
  const amounts = config.payouts.map((p) => Math.abs(p.perPlayer));
  const all = amounts.reduce((sum, b) => sum + b, 0) * (n - 1);
  return Math.max(0, ...amounts) * (n - 1) + (all * n) / (n - 1);
}

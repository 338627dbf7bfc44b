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

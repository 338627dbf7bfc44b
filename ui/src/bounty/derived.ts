import {
  bountyHeadsUpMatrix,
  computeBountyResults,
  type BountyConfig,
  type BountyPlayer,
} from '../engine';

/** The bounty mode's kept values: the per-player rows and the matrix. */
export const computeBountyValues = (players: readonly BountyPlayer[], config: BountyConfig) => ({
  bountyResults: computeBountyResults(players, config),
  bountyMatrix: bountyHeadsUpMatrix(players, config),
});

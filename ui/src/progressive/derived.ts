import {
  computeProgressiveResults,
  expectedLosers,
  progressiveHeadsUpMatrix,
  type ProgressiveConfig,
  type ProgressivePlayer,
} from '../engine';

/**
 * The progressive mode's kept values, computed in this order so that the matrix
 * and the expected payers find in the memo tables the states the results filled.
 */
export function computeProgressiveValues(
  players: readonly ProgressivePlayer[],
  config: ProgressiveConfig,
) {
  const counts = players.map((p) => p.squidCount);
  return {
    progressiveResults: computeProgressiveResults(players, config),
    progressiveMatrix: progressiveHeadsUpMatrix(counts, config),
    progressiveExpectedLosers: expectedLosers(counts, config),
  };
}

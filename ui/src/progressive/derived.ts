import { progressiveFigures, type ProgressiveConfig, type ProgressivePlayer } from '../engine';

/**
 * The progressive mode's kept values, from one engine call that computes the
 * results, then the matrix, then the expected payers: the matrix and the payers
 * find in the memo the states the results filled.
 */
export function computeProgressiveValues(
  players: readonly ProgressivePlayer[],
  config: ProgressiveConfig,
) {
  const figures = progressiveFigures(
    players.map((p) => p.squidCount),
    config,
  );
  const n = players.length;
  return {
    progressiveResults: players.map(({ id, name, squidCount }, i) => ({
      id,
      name,
      squidCount,
      penaltyEquity: figures.penaltyEquity[i],
      averageAnte: figures.averageAnte[i],
    })),
    progressiveMatrix: players.map((_, r) => Array.from(figures.matrix.subarray(r * n, r * n + n))),
    progressiveExpectedLosers: figures.expectedLosers,
  };
}

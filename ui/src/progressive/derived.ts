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

/**
 * No heads-up entry lies beyond n × T × m × |v|, with m the largest multiplier (1
 * in the linear format): a payer pays at most T × m × |v| in all, and a holder
 * collects at most that from each of the n − 1 others.
 */
export function progressiveMatrixBound(n: number, c: ProgressiveConfig) {
  const most = c.penaltyFormat === 'linear' ? 1 : Math.max(1, ...c.multipliers);
  return n * c.totalSquids * most * Math.abs(c.squidValue);
}

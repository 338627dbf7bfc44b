import { maxPenaltyPool, type ProgressiveConfig, type ProgressivePlayer } from '../engine';
import type { SummaryFigure } from '../common/SummaryBlock';
import { formatFixed } from '../format/number';

export const assignedSquids = (players: readonly ProgressivePlayer[]) =>
  players.reduce((sum, p) => sum + p.squidCount, 0);

/** The progressive mode's three summary figures. */
export function progressiveSummaryFigures(
  config: ProgressiveConfig,
  players: readonly ProgressivePlayer[],
  expectedLosers: number,
): SummaryFigure[] {
  const remaining = config.totalSquids - assignedSquids(players);
  const pool = formatFixed(maxPenaltyPool(config), 0);
  // In the linear format each payer pays totalSquids × squidValue in all, so the
  // pool grows with the number of payers.
  const linear = config.penaltyFormat === 'linear';
  return [
    { label: 'E[penalty payers at end]:', value: `${formatFixed(expectedLosers, 3)} players` },
    { label: 'Squids remaining:', value: `${remaining} / ${config.totalSquids}` },
    linear
      ? { label: 'Total penalty pool:', value: `${pool} BB × E[losers]` }
      : { label: 'Max penalty pool:', value: `${pool} BB` },
  ];
}

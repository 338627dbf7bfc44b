import type { TraditionalConfig, TraditionalPlayer } from '../engine';
import type { SummaryFigure } from '../common/SummaryBlock';
import { formatFixed } from '../format/number';

export const countSquidHolders = (players: readonly TraditionalPlayer[]) =>
  players.filter((p) => p.hasSquid).length;

/** The traditional mode's three summary figures. */
export function traditionalSummaryFigures(
  config: TraditionalConfig,
  players: readonly TraditionalPlayer[],
  handsLeft: number,
): SummaryFigure[] {
  const pool = config.penaltyPerPlayer * (config.numPlayers - 1);
  return [
    {
      label: 'Players without squid:',
      value: String(players.length - countSquidHolders(players)),
    },
    { label: 'Expected hands left:', value: formatFixed(handsLeft, 1) },
    { label: 'Total penalty pool:', value: `${formatFixed(pool, 0)} BB` },
  ];
}

import { bountyPayoutFor, type BountyConfig, type BountyPlayer } from '../engine';
import type { SummaryFigure } from '../common/SummaryBlock';
import { formatShortest } from '../format/number';
import { buttonHolder } from './streaks';

const bountyFigure = (label: string, streak: number, config: BountyConfig) => ({
  label,
  value: `${formatShortest(bountyPayoutFor(streak, config.payouts))} BB/player`,
});

/** The bounty mode's three summary figures. */
export function bountySummaryFigures(
  config: BountyConfig,
  players: readonly BountyPlayer[],
): SummaryFigure[] {
  const holder = buttonHolder(players);
  return [
    {
      label: 'Current streak:',
      value: holder ? `${holder.name} (${holder.consecutiveWins} wins)` : 'No button',
    },
    bountyFigure('3-in-a-row bounty:', 3, config),
    bountyFigure('4-in-a-row bounty:', 4, config),
  ];
}

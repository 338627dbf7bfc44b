import type { BountyResult } from '../engine';
import type { PlayerFigures } from '../common/figures';
import { PerPlayerCard } from '../common/PerPlayerCard';

const legend = [
  ['Effective Ante', ': Equity swing per hand = (EV if you win) - (EV if you lose)'],
  ['Bounty Equity', ': Expected future gain/loss from bounty game state'],
] as const;

interface Props {
  results: readonly BountyResult[];
  /** Each player's figures, in list order, as the tiles show them. */
  figures: readonly PlayerFigures[];
}

export function BountyResultsTable({ results, figures }: Props) {
  return (
    <PerPlayerCard
      stateColumn="Streak"
      figureColumns={['Effective Ante [BB]', 'Bounty Equity [BB]']}
      legend={legend}
    >
      {results.map((r, i) => {
        const { ante, equity, rowTone } = figures[i];
        return (
          <tr key={r.id} class={rowTone || undefined}>
            <th scope="row" class="cell-player weight-medium">
              {r.name}
            </th>
            <td class="cell-status weight-semibold">
              {r.consecutiveWins > 0 ? r.consecutiveWins : '-'}
            </td>
            <td class={ante.tone || undefined}>{ante.text}</td>
            <td class={equity.tone || undefined}>{equity.text}</td>
          </tr>
        );
      })}
    </PerPlayerCard>
  );
}

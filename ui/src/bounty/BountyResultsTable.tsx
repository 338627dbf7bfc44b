import type { BountyResult } from '../engine';
import { PerPlayerCard } from '../common/PerPlayerCard';
import { bountyPlayerFigures } from './playerFigures';

const legend = [
  ['Effective Ante', ': Equity swing per hand = (EV if you win) - (EV if you lose)'],
  ['Bounty Equity', ': Expected future gain/loss from bounty game state'],
] as const;

export function BountyResultsTable({ results }: { results: readonly BountyResult[] }) {
  return (
    <PerPlayerCard
      stateColumn="Streak"
      figureColumns={['Effective Ante [BB]', 'Bounty Equity [BB]']}
      legend={legend}
    >
      {results.map((r) => {
        const { ante, equity, rowTone } = bountyPlayerFigures(r);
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

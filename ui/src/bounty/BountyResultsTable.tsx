import type { BountyResult } from '../engine';
import { PerPlayerCard } from '../common/PerPlayerCard';
import { formatSigned } from '../format/number';
import { costTone, gainTone, type ToneBounds } from '../format/tone';

// The ante is flagged red only above 1 BB; both figures ignore residues within a cent of zero.
const anteBounds: ToneBounds = { above: 1, below: -0.01 };
const equityBounds: ToneBounds = { above: 0.01, below: -0.01 };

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
      {results.map((r) => (
        <tr key={r.id} class={r.consecutiveWins > 0 ? 'text-orange-400' : undefined}>
          <th scope="row" class="cell-player weight-medium">
            {r.name}
          </th>
          <td class="cell-status weight-semibold">
            {r.consecutiveWins > 0 ? r.consecutiveWins : '-'}
          </td>
          <td class={costTone(r.averageAnte, anteBounds)}>{formatSigned(r.averageAnte, 2)}</td>
          <td class={gainTone(r.penaltyEquity, equityBounds)}>
            {formatSigned(r.penaltyEquity, 2)}
          </td>
        </tr>
      ))}
    </PerPlayerCard>
  );
}

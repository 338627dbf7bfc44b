import type { ProgressiveResult } from '../engine';
import { PerPlayerCard } from '../common/PerPlayerCard';
import { formatFixed, formatSigned } from '../format/number';
import { gainTone } from '../format/tone';

const legend = [
  ['Average Ante', ': Effective ante adjustment = (EV if win) - (EV if lose)'],
  ['Penalty Equity', ': Expected gain/loss from progressive squid game'],
] as const;

export function ProgressiveResultsTable({ results }: { results: readonly ProgressiveResult[] }) {
  return (
    <PerPlayerCard
      stateColumn="Squids"
      figureColumns={['Average Ante [BB]', 'Penalty Equity [BB]']}
      legend={legend}
    >
      {results.map((r) => (
        <tr key={r.id} class={r.squidCount > 0 ? 'text-green-400' : undefined}>
          <th scope="row" class="cell-player weight-medium">
            {r.name}
          </th>
          <td class="cell-status weight-semibold">{r.squidCount}</td>
          {/* No "+" and no colour of its own, unlike the ante columns of the other modes. */}
          <td>{formatFixed(r.averageAnte, 4)}</td>
          <td class={gainTone(r.penaltyEquity)}>{formatSigned(r.penaltyEquity, 4)}</td>
        </tr>
      ))}
    </PerPlayerCard>
  );
}

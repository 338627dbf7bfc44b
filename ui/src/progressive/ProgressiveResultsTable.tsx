import type { ProgressiveResult } from '../engine';
import { PerPlayerCard } from '../common/PerPlayerCard';
import { progressivePlayerFigures } from './playerFigures';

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
      {results.map((r) => {
        const { ante, equity, rowTone } = progressivePlayerFigures(r);
        return (
          <tr key={r.id} class={rowTone || undefined}>
            <th scope="row" class="cell-player weight-medium">
              {r.name}
            </th>
            <td class="cell-status weight-semibold">{r.squidCount}</td>
            <td>{ante.text}</td>
            <td class={equity.tone || undefined}>{equity.text}</td>
          </tr>
        );
      })}
    </PerPlayerCard>
  );
}

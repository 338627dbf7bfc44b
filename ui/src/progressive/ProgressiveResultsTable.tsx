import type { ProgressiveResult } from '../engine';
import type { PlayerFigures } from '../common/figures';
import { PerPlayerCard } from '../common/PerPlayerCard';

const legend = [
  ['Average Ante', ': Effective ante adjustment = (EV if win) - (EV if lose)'],
  ['Penalty Equity', ': Expected gain/loss from progressive squid game'],
] as const;

interface Props {
  results: readonly ProgressiveResult[];
  /** Each player's figures, in list order, as the tiles show them. */
  figures: readonly PlayerFigures[];
}

export function ProgressiveResultsTable({ results, figures }: Props) {
  return (
    <PerPlayerCard
      stateColumn="Squids"
      figureColumns={['Average Ante [BB]', 'Penalty Equity [BB]']}
      legend={legend}
    >
      {results.map((r, i) => {
        const { ante, equity, rowTone } = figures[i];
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

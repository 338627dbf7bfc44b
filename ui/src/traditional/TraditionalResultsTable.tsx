import type { TraditionalResult } from '../engine';
import type { PlayerFigures } from '../common/figures';
import { PerPlayerCard } from '../common/PerPlayerCard';
import { formatPercent } from '../format/number';
import { StatusDot } from './StatusDot';

const legend = [
  ['P(Loser)', ': Probability of being the player who pays the penalty'],
  ['Penalty Equity', ': Expected gain/loss from squid game (+ = expected to win)'],
  ['Ante Adjustment', ': Effective extra ante due to squid equity (+ = paying more)'],
] as const;

interface Props {
  results: readonly TraditionalResult[];
  /** Each player's figures, in list order, as the tiles show them. */
  figures: readonly PlayerFigures[];
}

export function TraditionalResultsTable({ results, figures }: Props) {
  return (
    <PerPlayerCard
      stateColumn="Status"
      figureColumns={['P(Loser)', 'Penalty Equity [BB]', 'Ante Adjustment [BB]']}
      legend={legend}
    >
      {results.map((r, i) => {
        const { ante, equity, rowTone } = figures[i];
        return (
          <tr key={r.id} class={rowTone || undefined}>
            <th scope="row" class="cell-player weight-medium">
              {r.name}
            </th>
            <td class="cell-status">
              <StatusDot hasSquid={r.hasSquid} />
            </td>
            <td>{formatPercent(r.loserProbability, 1)}</td>
            <td class={equity.tone || undefined}>{equity.text}</td>
            <td class={ante.tone || undefined}>{ante.text}</td>
          </tr>
        );
      })}
    </PerPlayerCard>
  );
}

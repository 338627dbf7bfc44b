import type { ProgressiveResult } from '../engine';
import type { PlayerFigures } from '../common/figures';
import { formatFixed, formatSigned } from '../format/number';
import { gainTone } from '../format/tone';

export const progressiveFigureNames = { ante: 'Average Ante', equity: 'Penalty Equity' };

/** A progressive player's figures, as the per-player table and the tile show them. */
export const progressivePlayerFigures = (r: ProgressiveResult): PlayerFigures => ({
  name: r.name,
  state: r.squidCount === 1 ? '1 squid' : `${r.squidCount} squids`,
  // No "+" and no colour of its own, unlike the ante figures of the other modes.
  ante: { name: progressiveFigureNames.ante, text: formatFixed(r.averageAnte, 4), tone: '' },
  equity: {
    name: progressiveFigureNames.equity,
    text: formatSigned(r.penaltyEquity, 4),
    tone: gainTone(r.penaltyEquity),
  },
  rowTone: r.squidCount > 0 ? 'text-green-400' : '',
});

import type { TraditionalResult } from '../engine';
import type { PlayerFigures } from '../common/figures';
import { formatSigned } from '../format/number';
import { costTone, gainTone } from '../format/tone';

export const traditionalFigureNames = { ante: 'Ante Adjustment', equity: 'Penalty Equity' };

/** A traditional player's figures, as the per-player table and the tile show them. */
export const traditionalPlayerFigures = (r: TraditionalResult): PlayerFigures => ({
  name: r.name,
  state: r.hasSquid ? 'has squid' : 'no squid',
  ante: {
    name: traditionalFigureNames.ante,
    text: formatSigned(r.averageAnte, 2),
    tone: costTone(r.averageAnte),
  },
  equity: {
    name: traditionalFigureNames.equity,
    text: formatSigned(r.penaltyEquity, 2),
    tone: gainTone(r.penaltyEquity),
  },
  rowTone: r.hasSquid ? 'text-green-400' : '',
});

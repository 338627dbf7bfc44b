import type { BountyResult } from '../engine';
import type { PlayerFigures } from '../common/figures';
import { formatSigned } from '../format/number';
import { costTone, gainTone, type ToneBounds } from '../format/tone';

// The ante is flagged red only above 1 BB; both figures ignore residues within a cent of zero.
const anteBounds: ToneBounds = { above: 1, below: -0.01 };
const equityBounds: ToneBounds = { above: 0.01, below: -0.01 };

export const bountyFigureNames = { ante: 'Effective Ante', equity: 'Bounty Equity' };

/** A bounty player's figures, as the per-player table and the tile show them. */
export const bountyPlayerFigures = (r: BountyResult): PlayerFigures => ({
  name: r.name,
  state: r.consecutiveWins > 0 ? `streak ${r.consecutiveWins}` : 'no streak',
  ante: {
    name: bountyFigureNames.ante,
    text: formatSigned(r.averageAnte, 2),
    tone: costTone(r.averageAnte, anteBounds),
  },
  equity: {
    name: bountyFigureNames.equity,
    text: formatSigned(r.penaltyEquity, 2),
    tone: gainTone(r.penaltyEquity, equityBounds),
  },
  rowTone: r.consecutiveWins > 0 ? 'text-orange-400' : '',
});

import type { BountyPlayer, ProgressivePlayer, TraditionalPlayer } from '../engine';
import { formatFixed } from '../format/number';

export type MatrixPlayer = TraditionalPlayer | ProgressivePlayer | BountyPlayer;

export interface PlayerMark {
  /** Colour class of a marked player's header cell and row label; null when unmarked. */
  tone: 'text-green-400' | 'text-orange-400' | null;
  /** The row label: the name, with the squid count or the streak when marked. */
  label: string;
}

/** How a player shows in the matrix, told apart by the record's own state field. */
export function playerMark(player: MatrixPlayer): PlayerMark {
  if ('hasSquid' in player) {
    return { tone: player.hasSquid ? 'text-green-400' : null, label: player.name };
  }
  if ('squidCount' in player) {
    return player.squidCount > 0
      ? { tone: 'text-green-400', label: `${player.name} (${player.squidCount})` }
      : { tone: null, label: player.name };
  }
  return player.consecutiveWins > 0
    ? { tone: 'text-orange-400', label: `${player.name} (${player.consecutiveWins}w)` }
    : { tone: null, label: player.name };
}

/**
 * The widest row label any of these players may come to show: the longest name
 * with the longest mark of its kind. A squid count has at most two digits (totals
 * are held at 25) and a streak one (it stops at four wins).
 */
export function widestRowLabel(players: readonly MatrixPlayer[]): string {
  const name = players.reduce(
    (longest, p) => (p.name.length > longest.length ? p.name : longest),
    '',
  );
  const kind = players[0];
  if (kind === undefined || 'hasSquid' in kind) return name;
  return 'squidCount' in kind ? `${name} (00)` : `${name} (0w)`;
}

/**
 * Colour classes of an off-diagonal entry v. Background and text use different
 * strict thresholds, so 0.01 itself gets a tinted background but plain text.
 */
export function matrixCellClasses(v: number): string {
  const background =
    Math.abs(v) < 0.01 ? 'matrix-bg-even' : v > 0 ? 'matrix-bg-up' : 'matrix-bg-down';
  const text = v > 0.01 ? ' text-red-400' : v < -0.01 ? ' text-green-400' : '';
  return background + text;
}

// Past this many digits before the point a column grows with its figures: a bound
// that large comes from amounts typed far beyond any table.
const MOST_ROOM_DIGITS = 9;

/**
 * The widest entry a matrix whose entries stay within ±bound can show, in digits
 * of one width ("+00.00" for a bound of 48): every value column is kept that wide,
 * so no column moves while the figures change. "+" is wider than "-".
 */
export function figureRoom(bound: number): string {
  const whole = Number.isFinite(bound) ? formatFixed(Math.abs(bound), 2).split('.')[0] : '';
  const digits = Math.min(Math.max(whole.length, 1), MOST_ROOM_DIGITS);
  return `+${'0'.repeat(digits)}.00`;
}

import { spokenWinProbChange } from '../bounty/spoken';
import { spokenOthers, spokenPlayer, type PlayerFigures } from '../common/figures';
import type { SummaryFigure } from '../common/SummaryBlock';
import { playerMark, type MatrixPlayer } from '../matrix/marks';
import type { AppState } from './state';

/** The shown mode's configuration and players. */
const shown = (s: AppState): [object, readonly MatrixPlayer[]] =>
  s.mode === 'traditional'
    ? [s.traditionalConfig, s.traditionalPlayers]
    : s.mode === 'progressive'
      ? [s.progressiveConfig, s.progressivePlayers]
      : [s.bountyConfig, s.bountyPlayers];

/**
 * The seat a change of the player list alone concerns: the one player whose state
 * it changed, or of two (the bounty button passing on) the one it marked. None
 * when the list was made anew or left as it was.
 */
function concernedSeat(before: readonly MatrixPlayer[], after: readonly MatrixPlayer[]): number {
  if (before.length !== after.length) return -1;
  const changed = after
    .map((_, i) => i)
    .filter((i) => JSON.stringify(before[i]) !== JSON.stringify(after[i]));
  if (changed.length === 1) return changed[0];
  const marked = changed.filter((i) => playerMark(after[i]).tone !== null);
  return marked.length === 1 ? marked[0] : -1;
}

export const spokenSummary = (figures: readonly SummaryFigure[]) =>
  figures.map((f) => `${f.label} ${f.value}`).join(', ');

/**
 * What the status line says after a change from `before` to `after`: the player
 * the change concerns and that player's figures; for a win probability, the new
 * probability and the figures it moved (the holder's, then everybody else's);
 * then the shown mode's summary. `figures` are the shown mode's, in list order.
 */
export function spokenChange(
  before: AppState,
  after: AppState,
  figures: readonly PlayerFigures[],
  summary: readonly SummaryFigure[],
): string {
  const parts: string[] = [];
  if (before.mode === after.mode) {
    const probability =
      after.mode === 'bounty' && spokenWinProbChange(before.bountyConfig, after.bountyConfig);
    if (probability) {
      const holder = after.bountyPlayers.findIndex((p) => p.consecutiveWins > 0);
      parts.push(probability);
      if (holder >= 0) parts.push(spokenPlayer(figures[holder]));
      parts.push(spokenOthers(figures, holder));
    } else {
      // A configuration change (a player count, a preset) concerns the whole table.
      const [config, players] = shown(before);
      const [configAfter, playersAfter] = shown(after);
      const seat = config === configAfter ? concernedSeat(players, playersAfter) : -1;
      if (seat >= 0) parts.push(spokenPlayer(figures[seat]));
    }
  }
  parts.push(spokenSummary(summary));
  return parts.filter(Boolean).join('. ');
}

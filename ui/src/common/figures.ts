/** One of a player's figures as the page shows it: its column's name, its text, its colour. */
export interface Figure {
  /** The column's name without its unit ("Ante Adjustment"). */
  name: string;
  text: string;
  /** A colour class of its own, or '' for the colour of the player's row. */
  tone: string;
}

/**
 * A player's figures in a mode: the ante (the figure a player acts on) and the
 * equity, and the colour of the player's row, which a figure without a colour of
 * its own takes.
 */
export interface PlayerFigures {
  /** The player's name and state as spoken ("P3", "streak 2"). */
  name: string;
  state: string;
  ante: Figure;
  equity: Figure;
  rowTone: string;
}

/** A player's figures as a screen reader hears them: "Ante Adjustment +6.86 BB, …". */
export const spokenFigures = ({ ante, equity }: PlayerFigures) =>
  `${ante.name} ${ante.text} BB, ${equity.name} ${equity.text} BB`;

/** A player, the player's state and figures: "P3, streak 2: Effective Ante +97.78 BB, …". */
export const spokenPlayer = (f: PlayerFigures) => `${f.name}, ${f.state}: ${spokenFigures(f)}`;

/**
 * Everybody's figures but one player's: once for all when they are the same (as
 * every player beside a bounty holder's), else player by player.
 */
export function spokenOthers(all: readonly PlayerFigures[], except: number): string {
  const others = all.filter((_, i) => i !== except);
  if (others.length === 0) return '';
  const first = spokenFigures(others[0]);
  const who = except < 0 ? 'every player' : 'every other player';
  return others.every((f) => spokenFigures(f) === first)
    ? `${who}: ${first}`
    : others.map((f) => `${f.name}: ${spokenFigures(f)}`).join(', ');
}

const sameFigure = (a: Figure, b: Figure) =>
  a.name === b.name && a.text === b.text && a.tone === b.tone;

/**
 * `next`, where each player's figures that read as they did in `previous` are
 * the former record itself: a tile handed the same record is not drawn again.
 */
export function steadyFigures(
  previous: readonly PlayerFigures[],
  next: readonly PlayerFigures[],
): readonly PlayerFigures[] {
  return next.map((f, i) => {
    const was = previous[i];
    return was &&
      was.name === f.name &&
      was.state === f.state &&
      was.rowTone === f.rowTone &&
      sameFigure(was.ante, f.ante) &&
      sameFigure(was.equity, f.equity)
      ? was
      : f;
  });
}

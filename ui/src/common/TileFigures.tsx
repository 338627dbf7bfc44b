import type { PlayerFigures } from './figures';
import { usePhoneWidth } from './phoneWidth';

/**
 * A player's ante and equity on the player's tile, where a phone shows them with
 * the tile a finger has just tapped; wider pages show them only in the tables,
 * and their tiles hold no figures at all. They are no part of the tile's spoken
 * name: the tables and the status line say them. Plain text, so a new figure is
 * new text in place, where a figure drawn by the style sheet from an attribute
 * rebuilds its box and its style on every change.
 */
export function TileFigures({ figures }: { figures: PlayerFigures }) {
  const { ante, equity, rowTone } = figures;
  if (!usePhoneWidth()) return null;
  return (
    <span class={`tile-figures ${rowTone}`} aria-hidden="true">
      <span class={`tile-figure tile-figure-ante ${ante.tone}`}>{ante.text}</span>
      <span class={`tile-figure ${equity.tone}`}>{equity.text}</span>
    </span>
  );
}

/** The line above the tiles that names what their figures are, shown where they are. */
export function TileFiguresKey({ figures }: { figures: { ante: string; equity: string } }) {
  return (
    <p class="tile-figures-key" aria-hidden="true">
      On each tile: <span class="weight-semibold">{figures.ante}</span>, below it {figures.equity}{' '}
      [BB]
    </p>
  );
}

import type { PlayerFigures } from './figures';

/**
 * A player's ante and equity on the player's tile, where a phone shows them with
 * the tile a finger has just tapped; wider pages show them only in the tables.
 * The texts are drawn by the style sheet from the attributes, so they are no part
 * of the tile's own text or spoken name: the tables and the status line say them.
 */
export function TileFigures({ figures }: { figures: PlayerFigures }) {
  const { ante, equity, rowTone } = figures;
  return (
    <span class={`tile-figures ${rowTone}`} aria-hidden="true">
      <span class={`tile-figure tile-figure-ante ${ante.tone}`} data-figure={ante.text} />
      <span class={`tile-figure ${equity.tone}`} data-figure={equity.text} />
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

import type { TraditionalPlayer } from '../engine';
import type { PlayerFigures } from '../common/figures';
import { TileFigures } from '../common/TileFigures';

interface Props {
  players: readonly TraditionalPlayer[];
  onToggleSquid: (id: number) => void;
  /** Every player's figures, in list order. */
  figures: readonly PlayerFigures[];
}

/** One toggle button per player; a pressed tile is a squid holder. */
export function PlayerTiles({ players, onToggleSquid, figures }: Props) {
  return (
    <div class="player-tiles">
      {players.map((p, i) => (
        <button
          key={p.id}
          type="button"
          class="player-tile"
          aria-pressed={p.hasSquid}
          onClick={() => onToggleSquid(p.id)}
        >
          {p.name}
          <span class="player-tile-state">{p.hasSquid ? 'Has squid' : 'No squid'}</span>
          <TileFigures figures={figures[i]} />
        </button>
      ))}
    </div>
  );
}

import type { TraditionalPlayer } from '../engine';

interface Props {
  players: readonly TraditionalPlayer[];
  onToggleSquid: (id: number) => void;
}

/** One toggle button per player; a pressed tile is a squid holder. */
export function PlayerTiles({ players, onToggleSquid }: Props) {
  return (
    <div class="player-tiles">
      {players.map((p) => (
        <button
          key={p.id}
          type="button"
          class="player-tile"
          aria-pressed={p.hasSquid}
          onClick={() => onToggleSquid(p.id)}
        >
          {p.name}
          <span class="player-tile-state">{p.hasSquid ? 'Has squid' : 'No squid'}</span>
        </button>
      ))}
    </div>
  );
}

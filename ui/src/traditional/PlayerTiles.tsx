import type { TraditionalPlayer } from '../engine';
import type { PlayerFigures } from '../common/figures';
import { memo } from '../common/memo';
import { TileFigures } from '../common/TileFigures';
import { useTileFade } from '../common/tileFade';

interface Props {
  players: readonly TraditionalPlayer[];
  onToggleSquid: (id: number) => void;
  /** Every player's figures, in list order. */
  figures: readonly PlayerFigures[];
}

interface TileProps {
  player: TraditionalPlayer;
  onToggleSquid: (id: number) => void;
  figures: PlayerFigures;
}

// Drawn again when its player or its figures are replaced.
const PlayerTile = memo(function PlayerTile({ player, onToggleSquid, figures }: TileProps) {
  const fade = useTileFade(player.hasSquid);
  return (
    <button
      type="button"
      class={fade ? `player-tile ${fade}` : 'player-tile'}
      aria-pressed={player.hasSquid}
      onClick={() => onToggleSquid(player.id)}
    >
      {player.name}
      <span class="player-tile-state">{player.hasSquid ? 'Has squid' : 'No squid'}</span>
      <TileFigures figures={figures} />
    </button>
  );
});

/** One toggle button per player; a pressed tile is a squid holder. */
export function PlayerTiles({ players, onToggleSquid, figures }: Props) {
  return (
    <div class="player-tiles">
      {players.map((p, i) => (
        <PlayerTile key={p.id} player={p} onToggleSquid={onToggleSquid} figures={figures[i]} />
      ))}
    </div>
  );
}

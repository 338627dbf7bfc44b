import type { TraditionalPlayer } from '../engine';
import { PlayerTiles } from './PlayerTiles';
import { countSquidHolders } from './summary';

interface Props {
  numPlayers: number;
  players: readonly TraditionalPlayer[];
  onToggleSquid: (id: number) => void;
  onReset: () => void;
}

export function PlayerStateSection({ numPlayers, players, onToggleSquid, onReset }: Props) {
  // The game ends when all but one player hold a squid; the count is not capped there.
  const endsAt = numPlayers - 1;
  return (
    <div>
      <div class="split-row player-state-row">
        <span class="text-sm text-gray-400">Player State</span>
        <button type="button" class="small-button" onClick={onReset}>
          RESET
        </button>
      </div>
      <p class="text-xs text-gray-500 player-state-help">Click to toggle squid status</p>
      <PlayerTiles players={players} onToggleSquid={onToggleSquid} />
      <p class="assigned-line">
        <span class="weight-medium">Assigned:</span> {countSquidHolders(players)} / {endsAt}
        <span class="assigned-line-end">(game ends at {endsAt})</span>
      </p>
    </div>
  );
}

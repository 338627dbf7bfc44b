import type { TraditionalPlayer } from '../engine';
import { resetName } from '../common/modes';
import { SectionHeadRow } from '../common/SectionHeadRow';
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
      <SectionHeadRow
        title="Player State"
        reset={{ name: resetName('traditional'), onClick: onReset }}
      />
      <p class="text-xs text-gray-500 player-state-help">Click to toggle squid status</p>
      <PlayerTiles players={players} onToggleSquid={onToggleSquid} />
      <p class="assigned-line">
        <span class="weight-medium">Assigned:</span> {countSquidHolders(players)} / {endsAt}
        <span class="assigned-line-end">(game ends at {endsAt})</span>
      </p>
    </div>
  );
}

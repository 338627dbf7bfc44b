import type { TraditionalPlayer } from '../engine';
import type { PlayerFigures } from '../common/figures';
import { TileFiguresKey } from '../common/TileFigures';
import { resetName } from '../common/modes';
import { SectionHeadRow } from '../common/SectionHeadRow';
import { PlayerTiles } from './PlayerTiles';
import { traditionalFigureNames } from './playerFigures';
import { countSquidHolders } from './summary';

interface Props {
  numPlayers: number;
  players: readonly TraditionalPlayer[];
  onToggleSquid: (id: number) => void;
  onReset: () => void;
  /** Every player's figures, in list order. */
  figures: readonly PlayerFigures[];
}

export function PlayerStateSection(props: Props) {
  const { numPlayers, players, onToggleSquid, onReset, figures } = props;
  // The game ends when all but one player hold a squid; the count is not capped there.
  const endsAt = numPlayers - 1;
  return (
    <div>
      <SectionHeadRow
        title="Player State"
        reset={{ name: resetName('traditional'), onClick: onReset }}
      />
      <p class="text-xs text-gray-500 player-state-help">Click to toggle squid status</p>
      <TileFiguresKey figures={traditionalFigureNames} />
      <PlayerTiles players={players} onToggleSquid={onToggleSquid} figures={figures} />
      <p class="assigned-line">
        <span class="weight-medium">Assigned:</span> {countSquidHolders(players)} / {endsAt}
        <span class="assigned-line-end">(game ends at {endsAt})</span>
      </p>
    </div>
  );
}

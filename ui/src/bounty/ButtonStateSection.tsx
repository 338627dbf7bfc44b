import type { BountyPlayer } from '../engine';
import type { PlayerFigures } from '../common/figures';
import { TileFiguresKey } from '../common/TileFigures';
import { resetName } from '../common/modes';
import { SectionHeadRow } from '../common/SectionHeadRow';
import { BountyTile } from './BountyTile';
import { bountyFigureNames } from './playerFigures';
import { buttonHolder } from './streaks';

interface Props {
  players: readonly BountyPlayer[];
  /** L, the longest streak that pays. */
  longest: number;
  onStreakChange: (id: number, wins: number) => void;
  onReset: () => void;
  /** Every player's figures, in list order. */
  figures: readonly PlayerFigures[];
}

export function ButtonStateSection(props: Props) {
  const { players, longest, onStreakChange, onReset, figures } = props;
  const holder = buttonHolder(players);
  return (
    <div role="group" aria-labelledby="button-state-heading">
      <SectionHeadRow
        id="button-state-heading"
        title="Bounty Button State"
        reset={{ name: resetName('bounty'), onClick: onReset }}
      />
      <p class="text-xs text-gray-500 player-state-help">
        Click to increment streak, -/+ to adjust
      </p>
      <TileFiguresKey figures={bountyFigureNames} />
      <div class="player-tiles">
        {players.map((p, i) => (
          <BountyTile
            key={p.id}
            player={p}
            longest={longest}
            onStreakChange={onStreakChange}
            figures={figures[i]}
          />
        ))}
      </div>
      <p class="assigned-line">
        {holder ? (
          <>
            <span class="weight-medium">Button:</span> {holder.name} ({holder.consecutiveWins}{' '}
            consecutive win{holder.consecutiveWins === 1 ? '' : 's'})
          </>
        ) : (
          <span class="weight-medium">No bounty button active</span>
        )}
      </p>
    </div>
  );
}

import type { BountyPlayer } from '../engine';
import { resetName } from '../common/modes';
import { SectionHeadRow } from '../common/SectionHeadRow';
import { BountyTile } from './BountyTile';
import { buttonHolder } from './streaks';

interface Props {
  players: readonly BountyPlayer[];
  /** L, the longest streak that pays. */
  longest: number;
  onStreakChange: (id: number, wins: number) => void;
  onReset: () => void;
}

export function ButtonStateSection({ players, longest, onStreakChange, onReset }: Props) {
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
      <div class="player-tiles">
        {players.map((p) => (
          <BountyTile key={p.id} player={p} longest={longest} onStreakChange={onStreakChange} />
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

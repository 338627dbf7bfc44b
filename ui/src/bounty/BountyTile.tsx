import type { BountyPlayer } from '../engine';
import type { PlayerFigures } from '../common/figures';
import { memo } from '../common/memo';
import { StepperTile } from '../common/StepperTile';
import { lowerStreak, raiseStreak, streakAfterTileClick } from './streaks';

interface Props {
  player: BountyPlayer;
  /** L, the longest streak that pays. */
  longest: number;
  onStreakChange: (id: number, wins: number) => void;
  figures: PlayerFigures;
}

/**
 * A player's tile; only the holder's has "-" and "+" beside its streak. It is
 * drawn again when its player, its figures or the longest streak are replaced.
 */
export const BountyTile = memo(function BountyTile({
  player,
  longest,
  onStreakChange,
  figures,
}: Props) {
  const { id, name, consecutiveWins: wins } = player;
  const holds = wins > 0;
  const onTileClick = () => {
    const next = streakAfterTileClick(wins, longest);
    if (next !== null) onStreakChange(id, next);
  };
  return (
    <StepperTile
      name={name}
      kind="bounty-tile"
      holding={holds}
      label={holds ? `${name} streak ${wins}` : `${name} No streak`}
      onClick={onTileClick}
      count={wins}
      figures={figures}
      steps={
        holds
          ? {
              lower: {
                label: `Lower ${name}'s streak`,
                onClick: () => onStreakChange(id, lowerStreak(wins)),
              },
              raise: {
                label: `Raise ${name}'s streak`,
                onClick: () => onStreakChange(id, raiseStreak(wins, longest)),
              },
            }
          : undefined
      }
      idle="No streak"
    />
  );
});

import type { BountyPlayer } from '../engine';
import { lowerStreak, raiseStreak, streakAfterTileClick } from './streaks';

interface Props {
  player: BountyPlayer;
  /** L, the longest streak that pays. */
  longest: number;
  onStreakChange: (id: number, wins: number) => void;
}

/**
 * A player's tile. The whole tile is one button; the holder's "-" and "+" sit
 * above it as buttons of their own, so a click on them is never a tile click.
 */
export function BountyTile({ player, longest, onStreakChange }: Props) {
  const { id, name, consecutiveWins: wins } = player;
  const holds = wins > 0;
  const onTileClick = () => {
    const next = streakAfterTileClick(wins, longest);
    if (next !== null) onStreakChange(id, next);
  };
  return (
    <div
      class={
        holds
          ? 'player-tile stepper-tile bounty-tile is-holder'
          : 'player-tile stepper-tile bounty-tile'
      }
    >
      <button
        type="button"
        class="stepper-tile-hit"
        aria-label={holds ? `${name} streak ${wins}` : `${name} No streak`}
        onClick={onTileClick}
      />
      <span>{name}</span>
      {holds ? (
        <span class="stepper-tile-steps">
          <button
            type="button"
            class="step-button"
            aria-label={`Lower ${name}'s streak`}
            onClick={() => onStreakChange(id, lowerStreak(wins))}
          >
            -
          </button>
          <span class="stepper-tile-count text-orange-400">{wins}</span>
          <button
            type="button"
            class="step-button"
            aria-label={`Raise ${name}'s streak`}
            onClick={() => onStreakChange(id, raiseStreak(wins, longest))}
          >
            +
          </button>
        </span>
      ) : (
        <span class="bounty-tile-state">No streak</span>
      )}
    </div>
  );
}

import type { BountyPlayer } from '../engine';
import { useFocusFallback } from '../common/focusFallback';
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
  // "-" from a streak of 1 takes the step buttons away; their focus goes to the tile.
  const [tile, tileButton] = useFocusFallback<HTMLButtonElement>();
  return (
    <div
      ref={tile}
      class={
        holds
          ? 'player-tile stepper-tile bounty-tile is-holder'
          : 'player-tile stepper-tile bounty-tile'
      }
    >
      <button
        ref={tileButton}
        type="button"
        class="stepper-tile-hit"
        aria-label={holds ? `${name} streak ${wins}` : `${name} No streak`}
        onClick={onTileClick}
      />
      {/* The tile button's name already says these; screen readers skip the repeat. */}
      <span aria-hidden="true">{name}</span>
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
          <span class="stepper-tile-count text-orange-400" aria-hidden="true">
            {wins}
          </span>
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
        <span class="bounty-tile-state" aria-hidden="true">
          No streak
        </span>
      )}
    </div>
  );
}

import type { BountyPlayer } from '../engine';

// How the tiles move a streak. No bounty is collected beyond the longest paying
// streak L, so the controls never raise a streak above it; a streak left above
// L by a payout edit can still be lowered.

/** The first player on a streak: the holder of the bounty button. */
export const buttonHolder = (players: readonly BountyPlayer[]) =>
  players.find((p) => p.consecutiveWins > 0);

/** A click on a player's tile: the button on a streak of 1, one more for the holder below L, else no change. */
export function streakAfterTileClick(wins: number, longest: number): number | null {
  if (wins === 0) return 1;
  return wins < longest ? wins + 1 : null;
}

/** "-" on the holder's tile; from a streak of 1 nobody holds the button. */
export const lowerStreak = (wins: number) => Math.max(0, wins - 1);

/** "+" on the holder's tile, held at L. */
export const raiseStreak = (wins: number, longest: number) => Math.min(longest, wins + 1);

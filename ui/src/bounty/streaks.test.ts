import { describe, expect, it } from 'vitest';
import { lowerStreak, raiseStreak, streakAfterTileClick } from './streaks';

describe('the tile controls never take a streak above L or below 0', () => {
  it.each<[number, number, number | null, number, number]>([
    // streak, L, after a tile click, after "-", after "+"
    [0, 4, 1, 0, 1],
    [1, 4, 2, 0, 2],
    [3, 4, 4, 2, 4],
    [4, 4, null, 3, 4],
    [2, 3, 3, 1, 3],
    [3, 3, null, 2, 3],
    // Left above L by a payout edit: the tile does nothing, both steps bring it to L.
    [4, 3, null, 3, 3],
  ])('streak %i with L = %i', (wins, longest, tile, minus, plus) => {
    expect(streakAfterTileClick(wins, longest)).toBe(tile);
    if (wins > 0) {
      expect(lowerStreak(wins)).toBe(minus);
      expect(raiseStreak(wins, longest)).toBe(plus);
    }
  });
});

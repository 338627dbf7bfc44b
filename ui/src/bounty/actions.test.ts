import { describe, expect, it } from 'vitest';
import { createBountyPlayers, type BountyConfig, type BountyPayout } from '../engine';
import {
  applyBountyPreset,
  changeBountyNumPlayers,
  changeBountyPayout,
  changeBountyStreak,
  changeBountyStreakWinProb,
  resetBountyPlayers,
  type BountyState,
} from './actions';
import { updatePayouts } from './payouts';

const pays = (...entries: [number, number][]): BountyPayout[] =>
  entries.map(([streak, perPlayer]) => ({ streak, perPlayer }));

const tenTwenty = pays([3, 10], [4, 20]);

describe('updatePayouts', () => {
  it.each<[string, BountyPayout[], number, number, BountyPayout[]]>([
    ['changes a listed amount', tenTwenty, 3, 15, pays([3, 15], [4, 20])],
    ['removes an entry set to 0', tenTwenty, 3, 0, pays([4, 20])],
    ['removes an entry set below 0', tenTwenty, 4, -5, pays([3, 10])],
    ['empties the list when both go', pays([4, 20]), 4, 0, []],
    ['adds a missing streak in streak order', pays([4, 20]), 3, 15, pays([3, 15], [4, 20])],
    ['adds after the listed streaks', pays([3, 10]), 4, 2.5, pays([3, 10], [4, 2.5])],
    ['ignores 0 for a missing streak', pays([4, 20]), 3, 0, pays([4, 20])],
    ['ignores a negative amount for a missing streak', pays([3, 10]), 4, -1, pays([3, 10])],
    ['takes an empty list', [], 4, 1, pays([4, 1])],
    // A list from elsewhere that breaks the rules is put right by any edit of a listed streak.
    ['sorts and drops on an edit', pays([4, 20], [3, 10], [5, 0]), 4, 30, pays([3, 10], [4, 30])],
  ])('%s', (_, before, s, w, after) => {
    const frozen = structuredClone(before);
    expect(updatePayouts(before, s, w)).toEqual(after);
    expect(before).toEqual(frozen);
  });
});

const config: BountyConfig = { numPlayers: 9, payouts: tenTwenty };
const start: BountyState = { bountyConfig: config, bountyPlayers: createBountyPlayers(9) };
const streaks = (s: BountyState) => s.bountyPlayers.map((p) => p.consecutiveWins);
const withStreak = (id: number, w: number) => changeBountyStreak(start, id, w);

describe('changeBountyStreak', () => {
  it.each<[string, BountyState, number, number, number[]]>([
    ['gives the button', start, 2, 1, [0, 0, 1, 0, 0, 0, 0, 0, 0]],
    ['raises the holder', withStreak(2, 1), 2, 2, [0, 0, 2, 0, 0, 0, 0, 0, 0]],
    ['takes the button from the holder', withStreak(2, 3), 4, 1, [0, 0, 0, 0, 1, 0, 0, 0, 0]],
    ['ends the streak at 0', withStreak(2, 1), 2, 0, [0, 0, 0, 0, 0, 0, 0, 0, 0]],
  ])('%s', (_, before, id, w, after) => {
    const next = changeBountyStreak(before, id, w);
    expect(streaks(next)).toEqual(after);
    expect(next.bountyConfig).toBe(before.bountyConfig);
    expect(next.bountyPlayers).not.toBe(before.bountyPlayers);
  });
});

describe('bounty actions keep or drop the custom probabilities', () => {
  const custom = changeBountyStreakWinProb(withStreak(2, 2), 2, 0.2);

  it('stores a probability beside the ones already set', () => {
    const both = changeBountyStreakWinProb(custom, 1, 0.05);
    expect(both.bountyConfig).toEqual({ ...config, streakWinProbs: { 1: 0.05, 2: 0.2 } });
    expect(custom.bountyConfig.streakWinProbs).toEqual({ 2: 0.2 });
    expect(both.bountyPlayers).toBe(custom.bountyPlayers);
  });

  it.each<[string, (s: BountyState) => BountyState, BountyConfig, number[]]>([
    [
      'a new player count drops them and every streak, keeping the payouts',
      (s) => changeBountyNumPlayers(s, 6),
      { numPlayers: 6, payouts: tenTwenty },
      [0, 0, 0, 0, 0, 0],
    ],
    [
      'a preset drops them',
      (s) => applyBountyPreset(s, { numPlayers: 9, payouts: pays([3, 10]) }),
      { numPlayers: 9, payouts: pays([3, 10]) },
      Array(9).fill(0),
    ],
    [
      'the reset keeps them',
      resetBountyPlayers,
      { ...config, streakWinProbs: { 2: 0.2 } },
      Array(9).fill(0),
    ],
    [
      'a payout edit keeps them and the streaks, even a streak left above the last payout',
      (s) => changeBountyPayout(s, 4, 0),
      { numPlayers: 9, payouts: pays([3, 10]), streakWinProbs: { 2: 0.2 } },
      [0, 0, 2, 0, 0, 0, 0, 0, 0],
    ],
  ])('%s', (_, action, expectedConfig, expectedStreaks) => {
    const frozen = structuredClone(custom);
    const next = action(custom);
    expect(next.bountyConfig).toEqual(expectedConfig);
    expect(streaks(next)).toEqual(expectedStreaks);
    expect(next.bountyPlayers.map((p) => p.name)).toEqual(
      expectedStreaks.map((_, i) => `P${i + 1}`),
    );
    expect(custom).toEqual(frozen);
  });
});

import { describe, expect, it } from 'vitest';
import { createInitialState } from '../app/state';
import {
  applyProgressivePreset,
  changeProgressiveNumPlayers,
  changeProgressiveSetting,
  changeProgressiveSquidCount,
  resetProgressivePlayers,
  type ProgressiveState,
} from './actions';
import { progressivePresets } from './presets';

const counts = (s: ProgressiveState) => s.progressivePlayers.map((p) => p.squidCount);

// A table with squids out: P1 holds 2, P3 holds 1.
const start = [0, 0, 2].reduce<ProgressiveState>(
  (s, id) => changeProgressiveSquidCount(s, id, 1),
  createInitialState(),
);

describe('progressive actions', () => {
  it('steps one player, never below 0, with no check against the total', () => {
    expect(counts(start)).toEqual([2, 0, 1, 0, 0, 0, 0, 0]);
    const down = changeProgressiveSquidCount(start, 0, -1);
    expect(counts(down)).toEqual([1, 0, 1, 0, 0, 0, 0, 0]);
    expect(down.progressivePlayers[2]).toBe(start.progressivePlayers[2]);
    expect(counts(changeProgressiveSquidCount(start, 1, -1))).toEqual(counts(start));
    const full = changeProgressiveSetting(start, { totalSquids: 3 });
    expect(counts(changeProgressiveSquidCount(full, 4, 1))[4]).toBe(1);
    expect(down.progressiveConfig).toBe(start.progressiveConfig);
  });

  it.each<
    [
      string,
      (s: ProgressiveState) => ProgressiveState,
      Partial<ProgressiveState['progressiveConfig']>,
    ]
  >([
    ['total', (s) => changeProgressiveSetting(s, { totalSquids: 2 }), { totalSquids: 2 }],
    [
      'cap',
      (s) => changeProgressiveSetting(s, { maxSquidsPerPlayer: 1 }),
      { maxSquidsPerPlayer: 1 },
    ],
    ['value', (s) => changeProgressiveSetting(s, { squidValue: -1.5 }), { squidValue: -1.5 }],
    [
      'format',
      (s) => changeProgressiveSetting(s, { penaltyFormat: 'multiplier' }),
      { penaltyFormat: 'multiplier' },
    ],
    ['multipliers', (s) => changeProgressiveSetting(s, { multipliers: [3] }), { multipliers: [3] }],
    [
      'first hand',
      (s) => changeProgressiveSetting(s, { firstHandSquids: 3 }),
      { firstHandSquids: 3 },
    ],
  ])('changes only the %s and keeps the counts, fitting or not', (_, action, change) => {
    const after = action(start);
    expect(after.progressiveConfig).toEqual({ ...start.progressiveConfig, ...change });
    expect(after.progressivePlayers).toBe(start.progressivePlayers);
  });

  it.each<[string, (s: ProgressiveState) => ProgressiveState, number]>([
    ['a new number of players', (s) => changeProgressiveNumPlayers(s, 12), 12],
    ['the same number of players again', (s) => changeProgressiveNumPlayers(s, 8), 8],
    ['a preset', (s) => applyProgressivePreset(s, progressivePresets[0].config), 6],
    ['the reset', resetProgressivePlayers, 8],
  ])('%s starts a fresh table', (_, action, n) => {
    const after = action(start);
    expect(after.progressivePlayers).not.toBe(start.progressivePlayers);
    expect(after.progressivePlayers.map((p) => [p.id, p.name, p.squidCount])).toEqual(
      Array.from({ length: n }, (_, i) => [i, `P${i + 1}`, 0]),
    );
    expect(after.progressiveConfig.numPlayers).toBe(n);
  });

  it('takes a preset as a whole, in a record of its own', () => {
    const edited = changeProgressiveSetting(start, { firstHandSquids: 3, maxSquidsPerPlayer: 2 });
    const preset = progressivePresets[6].config;
    const after = applyProgressivePreset(edited, preset);
    expect(after.progressiveConfig).toEqual(preset);
    expect(after.progressiveConfig).not.toBe(preset);
  });

  it('never changes the records it is given', () => {
    const frozen = structuredClone(start);
    changeProgressiveSquidCount(start, 0, 1);
    changeProgressiveSetting(start, { totalSquids: 1 });
    changeProgressiveNumPlayers(start, 3);
    resetProgressivePlayers(start);
    expect(start).toEqual(frozen);
  });
});

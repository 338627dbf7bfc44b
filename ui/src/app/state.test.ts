import { describe, expect, it } from 'vitest';
import {
  applyBountyPreset,
  changeBountyNumPlayers,
  changeBountyPayout,
  changeBountyStreak,
  changeBountyStreakWinProb,
  resetBountyPlayers,
} from '../bounty/actions';
import {
  applyTraditionalPreset,
  changeTraditionalNumPlayers,
  changeTraditionalPenalty,
  resetTraditionalPlayers,
  toggleTraditionalSquid,
} from '../traditional/actions';
import { resetProgressivePlayers } from '../progressive/actions';
import { createInitialState, selectMode, type AppState } from './state';

type Key = keyof AppState;
const keys = Object.keys(createInitialState()) as Key[];

/** The pieces of state an action replaced with new objects. */
const replaced = (before: AppState, after: AppState) =>
  keys.filter((k) => before[k] !== after[k]).sort();

describe('initial state', () => {
  it('holds the starting records of every mode', () => {
    const s = createInitialState();
    expect(s.mode).toBe('traditional');
    expect(s.traditionalConfig).toEqual({ numPlayers: 8, penaltyPerPlayer: 6 });
    expect(s.traditionalPlayers.map((p) => [p.id, p.name, p.hasSquid])).toEqual(
      Array.from({ length: 8 }, (_, i) => [i, `P${i + 1}`, false]),
    );
    expect(s.progressiveConfig.maxSquidsPerPlayer).toBe(Infinity);
    expect(s.progressiveConfig.multipliers).toEqual([1, 1, 2, 2, 3, 3, 4]);
    expect(s.progressivePlayers).toHaveLength(8);
    expect(s.progressivePlayers.every((p) => p.squidCount === 0)).toBe(true);
    expect(s.bountyConfig).toEqual({
      numPlayers: 9,
      payouts: [
        { streak: 3, perPlayer: 10 },
        { streak: 4, perPlayer: 20 },
      ],
    });
    expect(s.bountyPlayers.map((p) => [p.name, p.consecutiveWins])).toEqual(
      Array.from({ length: 9 }, (_, i) => [`P${i + 1}`, 0]),
    );
  });
});

describe('actions replace exactly the records they touch', () => {
  const start = toggleTraditionalSquid(createInitialState(), 2);
  it.each<[string, (s: AppState) => AppState, Key[]]>([
    ['toggling a squid', (s) => toggleTraditionalSquid(s, 0), ['traditionalPlayers']],
    ['changing the penalty', (s) => changeTraditionalPenalty(s, 5), ['traditionalConfig']],
    [
      'changing the player count, even to the same count',
      (s) => changeTraditionalNumPlayers(s, 8),
      ['traditionalConfig', 'traditionalPlayers'],
    ],
    [
      'a preset',
      (s) => applyTraditionalPreset(s, { numPlayers: 9, penaltyPerPlayer: 5 }),
      ['traditionalConfig', 'traditionalPlayers'],
    ],
    ['the traditional reset', resetTraditionalPlayers, ['traditionalPlayers']],
    ['the progressive reset', resetProgressivePlayers, ['progressivePlayers']],
    [
      'a bounty player count, even the same count',
      (s) => changeBountyNumPlayers(s, 9),
      ['bountyConfig', 'bountyPlayers'],
    ],
    ['a bounty payout edit', (s) => changeBountyPayout(s, 3, 10), ['bountyConfig']],
    ['a bounty streak', (s) => changeBountyStreak(s, 0, 1), ['bountyPlayers']],
    ['a win probability', (s) => changeBountyStreakWinProb(s, 1, 0.2), ['bountyConfig']],
    [
      'a bounty preset',
      (s) => applyBountyPreset(s, s.bountyConfig),
      ['bountyConfig', 'bountyPlayers'],
    ],
    ['the bounty reset', resetBountyPlayers, ['bountyPlayers']],
    ['a mode switch', (s) => selectMode(s, 'bounty'), ['mode']],
    ['selecting the mode already shown', (s) => selectMode(s, 'traditional'), []],
  ])('%s', (_, action, expected) => {
    expect(replaced(start, action(start))).toEqual(expected);
  });
});

describe('traditional actions', () => {
  const s = createInitialState();

  it('flips one squid and keeps the other players', () => {
    const after = toggleTraditionalSquid(toggleTraditionalSquid(s, 2), 5);
    expect(after.traditionalPlayers.map((p) => p.hasSquid)).toEqual([
      false,
      false,
      true,
      false,
      false,
      true,
      false,
      false,
    ]);
    expect(after.traditionalPlayers[0]).toBe(s.traditionalPlayers[0]);
    expect(toggleTraditionalSquid(after, 2).traditionalPlayers[2].hasSquid).toBe(false);
  });

  it('clears every squid on a player count change, keeping the penalty', () => {
    const after = changeTraditionalNumPlayers(toggleTraditionalSquid(s, 1), 10);
    expect(after.traditionalConfig).toEqual({ numPlayers: 10, penaltyPerPlayer: 6 });
    expect(after.traditionalPlayers).toHaveLength(10);
    expect(after.traditionalPlayers.some((p) => p.hasSquid)).toBe(false);
  });

  it('applies a preset as a count change then a penalty change', () => {
    const after = applyTraditionalPreset(toggleTraditionalSquid(s, 1), {
      numPlayers: 6,
      penaltyPerPlayer: 5,
    });
    expect(after.traditionalConfig).toEqual({ numPlayers: 6, penaltyPerPlayer: 5 });
    expect(after.traditionalPlayers.map((p) => p.name)).toEqual([
      'P1',
      'P2',
      'P3',
      'P4',
      'P5',
      'P6',
    ]);
    expect(after.traditionalPlayers.some((p) => p.hasSquid)).toBe(false);
  });

  it('resets to a fresh list of the configured count', () => {
    const edited = toggleTraditionalSquid(changeTraditionalPenalty(s, 2.5), 3);
    const after = resetTraditionalPlayers(edited);
    expect(after.traditionalConfig).toBe(edited.traditionalConfig);
    expect(after.traditionalPlayers).toEqual(s.traditionalPlayers);
  });

  it('never changes the records it is given', () => {
    const frozen = structuredClone(s);
    toggleTraditionalSquid(s, 0);
    changeTraditionalNumPlayers(s, 3);
    changeTraditionalPenalty(s, 1);
    resetTraditionalPlayers(s);
    expect(s).toEqual(frozen);
  });
});

import { describe, expect, it } from 'vitest';
import {
  createBountyPlayers,
  createProgressivePlayers,
  createTraditionalPlayers,
  type PenaltyFormat,
} from '../engine';
import { bountyRule } from '../bounty/fieldRules';
import { updatePayouts } from '../bounty/payouts';
import { readSliderProbability } from '../bounty/winProbs';
import { modes } from '../common/modes';
import { playerCountRule } from '../common/playerCount';
import type { FieldRule } from '../fields/rule';
import {
  firstHandSquidsRule,
  maxSquidsPerPlayerRule,
  multipliersRule,
  numPlayersRule,
  squidValueRule,
  totalSquidsRule,
} from '../progressive/fieldRules';
import { penaltyRule } from '../traditional/fieldRules';
import { createInitialState, type AppState } from './state';
import { decodeTable, encodeTable } from './tableText';

// A small seeded generator, so every run checks the same tables.
function seeded(seed: number) {
  return () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

/**
 * A table as a user could leave it: every value typed into its field and read by
 * the field's rule, squids handed out by the tiles, a streak and probabilities
 * set by the tiles and sliders.
 */
function playedTable(random: () => number): AppState {
  const int = (low: number, high: number) => low + Math.floor(random() * (high - low + 1));
  const pick = <T>(items: readonly T[]) => items[int(0, items.length - 1)];
  const typed = <T>(rule: FieldRule<T>, text: string) => rule.read(text) as T;
  const amounts = ['6', '-2.5', '0.1', '1e300', '-1e305', '3.14159', '', '0', '7e-7', '12'];

  const tn = typed(playerCountRule, String(int(2, 12)));
  const pn = typed(numPlayersRule, String(pick([1, 12, int(1, 12)])));
  const totalSquids = typed(totalSquidsRule, String(pick([25, int(1, 25)])));
  const progressivePlayers = createProgressivePlayers(pn);
  for (let handed = int(0, totalSquids); handed > 0; handed--) {
    progressivePlayers[int(0, pn - 1)].squidCount++;
  }
  const bn = typed(playerCountRule, String(int(2, 12)));
  let payouts = createInitialState().bountyConfig.payouts;
  for (const streak of [3, 4]) {
    if (random() < 0.5) payouts = updatePayouts(payouts, streak, typed(bountyRule, pick(amounts)));
  }
  const bountyPlayers = createBountyPlayers(bn);
  if (random() < 0.7) bountyPlayers[int(0, bn - 1)].consecutiveWins = int(1, 4);
  const probs: Record<number, number> = {};
  for (const streak of [1, 2, 3]) {
    if (random() < 0.5) {
      probs[streak] = random() < 0.2 ? 1 / bn : readSliderProbability(String(int(2, 100) / 2))!;
    }
  }
  return {
    mode: pick(modes).mode,
    traditionalConfig: { numPlayers: tn, penaltyPerPlayer: typed(penaltyRule, pick(amounts)) },
    traditionalPlayers: createTraditionalPlayers(tn).map((p) => ({
      ...p,
      hasSquid: random() < 0.5,
    })),
    progressiveConfig: {
      numPlayers: pn,
      totalSquids,
      squidValue: typed(squidValueRule, pick([...amounts, '1e200'])),
      penaltyFormat: pick<PenaltyFormat>(['linear', 'multiplier']),
      multipliers: typed(multipliersRule, pick(['1,1,2,2,3,3,4', '1.5', '2, x, 3', '0.25,1e200'])),
      firstHandSquids: typed(firstHandSquidsRule, String(pick([1, 2, 3, 25, int(1, 30)]))),
      maxSquidsPerPlayer: typed(maxSquidsPerPlayerRule, pick(['inf', '', '1', '25', '2.9', '40'])),
    },
    progressivePlayers,
    bountyConfig: { numPlayers: bn, payouts, ...(random() < 0.6 && { streakWinProbs: probs }) },
    bountyPlayers,
  };
}

describe('the kept table', () => {
  it('comes back whole for every table the fields accept', () => {
    const random = seeded(27);
    const tables = [
      createInitialState(),
      ...Array.from({ length: 400 }, () => playedTable(random)),
    ];
    for (const table of tables) expect(decodeTable(encodeTable(table))).toEqual(table);
    // The corners the generator is asked to reach.
    const all = (f: (t: AppState) => unknown) => new Set(tables.map(f));
    expect(all((t) => t.progressiveConfig.numPlayers)).toContain(1);
    expect(all((t) => t.progressiveConfig.numPlayers)).toContain(12);
    expect(all((t) => t.traditionalConfig.numPlayers)).toContain(12);
    expect(all((t) => t.progressiveConfig.totalSquids)).toContain(25);
    expect(all((t) => t.progressiveConfig.maxSquidsPerPlayer)).toContain(Infinity);
    expect(all((t) => t.progressiveConfig.maxSquidsPerPlayer)).toContain(25);
    expect(all((t) => Math.max(...t.bountyPlayers.map((p) => p.consecutiveWins)))).toContain(4);
  });

  // Each case spoils one part of a good table with what no field, tile or slider makes.
  type Table = Record<string, any>;
  const spoilt: [string, (t: Table) => unknown][] = [
    ['not JSON', () => '{"mode":'],
    ['not an object', () => [1, 2]],
    ['an unknown mode', (t) => ({ ...t, mode: 'poker' })],
    ['a missing player list', (t) => ({ ...t, bountyPlayers: undefined })],
    ['an extra field', (t) => ({ ...t, extra: 1 })],
    ['a field named as an object property', (t) => ({ ...t, constructor: 1 })],
  ];
  const field = (record: string, change: Table) => (t: Table) => ({
    ...t,
    [record]: { ...t[record], ...change },
  });
  const players = (list: string, change: (p: Table, i: number) => Table) => (t: Table) => ({
    ...t,
    [list]: t[list].map((p: Table, i: number) => ({ ...p, ...change(p, i) })),
  });
  const refused: [string, (t: Table) => unknown][] = [
    ['one traditional player', field('traditionalConfig', { numPlayers: 1 })],
    ['13 bounty players', field('bountyConfig', { numPlayers: 13 })],
    ['2.5 players', field('progressiveConfig', { numPlayers: 2.5 })],
    ['no progressive players', field('progressiveConfig', { numPlayers: 0 })],
    [
      'players fewer than the count',
      (t) => ({ ...t, traditionalPlayers: t.traditionalPlayers.slice(1) }),
    ],
    ['26 squids', field('progressiveConfig', { totalSquids: 26 })],
    ['no first-hand squid', field('progressiveConfig', { firstHandSquids: 0 })],
    ['a cap of 0', field('progressiveConfig', { maxSquidsPerPlayer: 0 })],
    ['a cap that is text', field('progressiveConfig', { maxSquidsPerPlayer: 'many' })],
    [
      'a penalty past what the field holds',
      field('traditionalConfig', { penaltyPerPlayer: -1e301 }),
    ],
    ['a squid value past what the field holds', field('progressiveConfig', { squidValue: 1e151 })],
    ['a penalty that is text', field('traditionalConfig', { penaltyPerPlayer: '6' })],
    ['an unknown penalty format', field('progressiveConfig', { penaltyFormat: 'square' })],
    ['a multiplier of nothing', field('progressiveConfig', { multipliers: [1, 0] })],
    ['no multipliers', field('progressiveConfig', { multipliers: [] })],
    ['a bounty of 0', field('bountyConfig', { payouts: [{ streak: 3, perPlayer: 0 }] })],
    [
      'a bounty for two in a row',
      field('bountyConfig', { payouts: [{ streak: 2, perPlayer: 5 }] }),
    ],
    [
      'bounties out of order',
      field('bountyConfig', {
        payouts: [
          { streak: 4, perPlayer: 20 },
          { streak: 3, perPlayer: 10 },
        ],
      }),
    ],
    ['a win chance off the slider', field('bountyConfig', { streakWinProbs: { 2: 0.123 } })],
    ['a win chance above the slider', field('bountyConfig', { streakWinProbs: { 2: 0.6 } })],
    [
      'a win chance for a streak without a slider',
      field('bountyConfig', { streakWinProbs: { 4: 0.2 } }),
    ],
    [
      'a win chance under a written-out key',
      field('bountyConfig', { streakWinProbs: { '1.0': 0.2 } }),
    ],
    ['a squid flag that is text', players('traditionalPlayers', () => ({ hasSquid: 'yes' }))],
    ['a fractional squid count', players('progressivePlayers', () => ({ squidCount: 0.5 }))],
    ['more squids than any game has', players('progressivePlayers', () => ({ squidCount: 4 }))],
    [
      'a streak of five',
      players('bountyPlayers', (_, i) => ({ consecutiveWins: i === 0 ? 5 : 0 })),
    ],
    [
      'two players on a streak',
      players('bountyPlayers', (_, i) => ({ consecutiveWins: i < 2 ? 1 : 0 })),
    ],
    ['repeated player ids', players('bountyPlayers', () => ({ id: 1 }))],
    ['a renamed player', players('traditionalPlayers', (_, i) => ({ name: `Seat ${i}` }))],
  ];
  it.each([...spoilt, ...refused])('is refused with %s', (_, spoil) => {
    const good = createInitialState();
    const text = spoil(JSON.parse(encodeTable(good)));
    expect(decodeTable(typeof text === 'string' ? text : JSON.stringify(text))).toBeNull();
  });
});

import { describe, expect, it } from 'vitest';
import { createProgressivePlayers, type ProgressiveConfig } from '../engine';
import { progressivePresets } from './presets';
import { progressiveSummaryFigures } from './summary';

const initial: ProgressiveConfig = {
  numPlayers: 8,
  totalSquids: 10,
  squidValue: 6,
  penaltyFormat: 'linear',
  multipliers: [1, 1, 2, 2, 3, 3, 4],
  firstHandSquids: 1,
  maxSquidsPerPlayer: Infinity,
};

const withCounts = (counts: number[]) =>
  createProgressivePlayers(counts.length).map((p) => ({ ...p, squidCount: counts[p.id] }));

const figures = (config: ProgressiveConfig, counts: number[], losers: number) =>
  Object.fromEntries(
    progressiveSummaryFigures(config, withCounts(counts), losers).map((f) => [f.label, f.value]),
  );

const fresh = (n: number) => new Array<number>(n).fill(0);

describe('progressiveSummaryFigures', () => {
  it.each<[string, ProgressiveConfig, number[], number, Record<string, string>]>([
    [
      'initial table',
      initial,
      fresh(8),
      8 * (7 / 8) ** 10,
      {
        'E[penalty payers at end]:': '2.105 players',
        'Squids remaining:': '10 / 10',
        'Total penalty pool:': '60 BB × E[losers]',
      },
    ],
    [
      'more assigned than the lowered total',
      { ...initial, totalSquids: 8 },
      [4, 3, 2, 1, 0, 0, 0, 0],
      4,
      {
        'E[penalty payers at end]:': '4.000 players',
        'Squids remaining:': '-2 / 8',
        'Total penalty pool:': '48 BB × E[losers]',
      },
    ],
    [
      'multiplier format: the tenth squid uses the last multiplier',
      { ...initial, penaltyFormat: 'multiplier' },
      fresh(8),
      8 * (7 / 8) ** 10,
      {
        'E[penalty payers at end]:': '2.105 players',
        'Squids remaining:': '10 / 10',
        'Max penalty pool:': '240 BB',
      },
    ],
    [
      'a pool of 2.5 rounds away from zero',
      { ...initial, totalSquids: 5, squidValue: 0.5 },
      fresh(8),
      0,
      {
        'E[penalty payers at end]:': '0.000 players',
        'Squids remaining:': '5 / 5',
        'Total penalty pool:': '3 BB × E[losers]',
      },
    ],
    [
      '"6+8 High (6bb, 1,1,2)"',
      progressivePresets[1].config,
      fresh(6),
      1.3953,
      {
        'E[penalty payers at end]:': '1.395 players',
        'Squids remaining:': '8 / 8',
        'Max penalty pool:': '96 BB',
      },
    ],
  ])('%s', (_, config, counts, losers, expected) => {
    expect(figures(config, counts, losers)).toEqual(expected);
  });
});
